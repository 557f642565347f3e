#include "logger/core/utc_window.h"

#include "logger/core/core_session.h"
#include "logger/core/station_setup.h"
#include "platform/clickable_label.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"
#include "platform/keyboard_buttons.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace zentrel::core {

UtcWindow::UtcWindow(CoreSession& session, QWidget* parent) : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("UtcWindow"));
    setWindowTitle(QStringLiteral("UTC Time & Date Set"));
    setFont(platform::scaledFont(this, 12));
    platform::keepTitleVisible(this);

    offset_ = new QLineEdit(this);
    offset_->setObjectName(QStringLiteral("txtOffset"));
    offset_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,2}")), offset_));
    offset_->setMaximumWidth(60);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("doneButton"));
    auto* help = new platform::ClickableLabel(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("lblHelp"));
    platform::setTextColour(help, Qt::blue);
    help->setCursor(Qt::PointingHandCursor);
    help->onClick = [this] {
        session_.dialogs().message(UtcHelpText, " UTC Time/Date", platform::Icon::Information);
    };

    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFont(platform::scaledFont(this, 16, true));
        return l;
    };
    localTime_ = label("lblLocalTime");
    utcTime_ = label("lblUTCTime");
    utcDate_ = label("lblUTCDate");

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Local time"), this), 0, 0);
    grid->addWidget(localTime_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("UTC time"), this), 1, 0);
    grid->addWidget(utcTime_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("UTC date"), this), 2, 0);
    grid->addWidget(utcDate_, 2, 1);
    auto* offsetCaption = new QLabel(QStringLiteral("UTC Offset"), this);
    offsetCaption->setBuddy(offset_);
    grid->addWidget(offsetCaption, 3, 0);
    auto* offsetRow = new QHBoxLayout;
    offsetRow->addWidget(offset_);
    offsetRow->addWidget(new QLabel(QStringLiteral("Hour(s)"), this));
    offsetRow->addStretch();
    grid->addLayout(offsetRow, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(done);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(offset_, &QLineEdit::textEdited, this, &UtcWindow::offsetEdited);
    connect(offset_, &QLineEdit::editingFinished, this, &UtcWindow::offsetEdited);
    connect(offset_, &QLineEdit::returnPressed, done, &QPushButton::click);
    platform::escapePresses(*this, *done);
    connect(done, &QPushButton::clicked, this, [this] {
        offsetEdited();
        close();
        if (onDone)
            onDone();
    });
    connect(&timer_, &QTimer::timeout, this, &UtcWindow::tick);
    timer_.start(1000);
    presetOffset();
    tick();

    platform::centreOnScreen(this, 33);
}

void UtcWindow::presetOffset()
{
    offset_->setText(platform::fromCodePage(session_.station().utcOffset));
}

void UtcWindow::offsetEdited()
{
    QString text = offset_->text().trimmed();
    if (text == QLatin1String("-"))
        return; // a lone minus sign: the digits are still to come
    if (text.isEmpty()) {
        // An emptied field means no offset.
        text = QStringLiteral("0");
        offset_->setText(text);
    }
    session_.setUtcOffset(platform::toCodePage(text));
    tick();
}

void UtcWindow::tick()
{
    const auto local = session_.clock().localNow();
    const auto utc = toUtc(local, session_.utc().offset());
    localTime_->setText(QString::fromStdString(formatHhmmss(local)));
    utcTime_->setText(QString::fromStdString(formatHhmmss(utc)));
    utcDate_->setText(QString::fromStdString(formatDate(utc)));
}

} // namespace zentrel::core
