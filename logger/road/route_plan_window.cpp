#include "logger/road/route_plan_window.h"

#include "formats/text_file.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace zentrel::road {

RoutePlanWindow::RoutePlanWindow(RoadSession& road, QWidget* parent) : QWidget(parent, Qt::Window), road_(road)
{
    setObjectName(QStringLiteral("RoutePlanWindow"));
    setWindowTitle(QStringLiteral(" Route plan"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("One grid a line: grid, arrival (HHMM UTC), leaving time if you like, bands.\n"
                       "For example:  FN20  1800  1930  50 144 432      Lines starting with # are notes."),
        this));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("planText"));
    text_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    text_->setTabChangesFocus(true);
    layout->addWidget(text_, 1);
    faults_ = new QLabel(this);
    faults_->setObjectName(QStringLiteral("planFaults"));
    faults_->setStyleSheet(QStringLiteral("color: #b00000"));
    faults_->setWordWrap(true);
    layout->addWidget(faults_);
    schedule_ = new QLabel(this);
    schedule_->setObjectName(QStringLiteral("planSchedule"));
    schedule_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    layout->addWidget(schedule_);
    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(QStringLiteral("&Save"), this);
    saveButton->setObjectName(QStringLiteral("planSave"));
    auto* closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setObjectName(QStringLiteral("planClose"));
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &RoutePlanWindow::save);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    connect(saveKey, &QShortcut::activated, this, &RoutePlanWindow::save);
    platform::openInsideScreen(this, QSize(620, 420));
    reload();
}

void RoutePlanWindow::reload()
{
    road_.reloadPlan();
    const auto bytes = formats::readWholeFile(road_.planFile());
    text_->setPlainText(bytes ? platform::fromCodePage(formats::joinCrLf(formats::splitTextLines(bytes.value()).lines))
                                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                              : QString());
    showFaults();
}

void RoutePlanWindow::save()
{
    const formats::FileStatus written = road_.savePlan(platform::toCodePage(text_->toPlainText()));
    if (!written) {
        faults_->setText(QStringLiteral("Not saved: ") + QString::fromStdString(written.error()));
        return;
    }
    showFaults();
}

void RoutePlanWindow::showFaults()
{
    QStringList lines;
    for (const auto& fault : road_.plan().faults)
        lines << (fault.line > 0 ? QStringLiteral("Line %1: \"%2\": %3")
                                       .arg(fault.line)
                                       .arg(platform::fromCodePage(fault.text), QString::fromStdString(fault.reason))
                                 : QString::fromStdString(fault.reason));
    faults_->setText(lines.join(QLatin1Char('\n')));
    faults_->setVisible(!lines.isEmpty());
    schedule_->setText(platform::fromCodePage(scheduleText(road_.plan())).trimmed());
}

void RoutePlanWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zentrel::road
