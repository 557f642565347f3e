#include "logger/gps/track_window.h"

#include "logger/gps/track_recorder.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"
#include "platform/keyboard_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zentrel::gps {

namespace {
using platform::fromCodePage;
} // namespace

TrackWindow::TrackWindow(TrackRecorder& track, QWidget* parent) : QWidget(parent, Qt::Window), track_(track)
{
    setObjectName(QStringLiteral("trackWindow"));
    setWindowTitle(QStringLiteral(" Tracking data"));
    interval_ = new QComboBox(this);
    interval_->setObjectName(QStringLiteral("intervalChoice"));
    for (int n = 1; n <= 5; ++n)
        interval_->addItem(QString::number(n));
    enabled_ = new QCheckBox(this);
    enabled_->setObjectName(QStringLiteral("trackingSwitch"));
    fileName_ = new QLabel(this);
    fileName_->setObjectName(QStringLiteral("trackFileName"));
    record_ = new QLabel(this);
    record_->setObjectName(QStringLiteral("lastRecord"));
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("TrackProblem"));
    platform::setTextColour(problem_, Qt::red);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("doneButton"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Write interval - minutes"), this), 0, 0);
    grid->addWidget(interval_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data filename"), this), 1, 0);
    grid->addWidget(fileName_, 1, 1);
    grid->addWidget(enabled_, 2, 0, 1, 2);
    grid->addWidget(record_, 3, 0, 1, 2);
    grid->addWidget(problem_, 4, 0, 1, 2);
    grid->addWidget(done, 5, 1);

    connect(enabled_, &QCheckBox::clicked, this, [this](bool on) { track_.setEnabled(on); });
    connect(interval_, &QComboBox::activated, this,
            [this](int) { track_.chooseInterval(interval_->currentText().toStdString()); });
    platform::escapePresses(*this, *done);
    connect(done, &QPushButton::clicked, this, [this] {
        track_.done();
        hide();
    });
    connect(&track_, &TrackRecorder::changed, this, &TrackWindow::refresh);
    refresh();
}

void TrackWindow::showEvent(QShowEvent* event)
{
    track_.refreshFileName();
    refresh();
    QWidget::showEvent(event);
}

void TrackWindow::refresh()
{
    const TrackLabels& l = track_.labels();
    QSignalBlocker b1(interval_), b2(enabled_);
    interval_->setCurrentText(fromCodePage(l.interval));
    enabled_->setChecked(l.enabled);
    enabled_->setText(l.enabled ? QStringLiteral(" Enabled") : QStringLiteral(" Disabled"));
    platform::setTextColour(enabled_, l.enabled ? Qt::red : Qt::black);
    fileName_->setText(fromCodePage(l.fileName));
    record_->setText(fromCodePage(l.lastRecord));
    problem_->setText(fromCodePage(l.lastProblem));
}

} // namespace zentrel::gps
