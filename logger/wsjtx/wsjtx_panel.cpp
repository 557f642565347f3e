#include "logger/wsjtx/wsjtx_panel.h"

#include "logger/core/core_session.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace zentrel::wsjtx {

namespace {

constexpr int ListLinesKept = 500;

} // namespace

WsjtxPanel::WsjtxPanel(core::CoreSession& session, WsjtxSession& wsjtx, QWidget* mainWindow)
    : QObject(mainWindow), session_(session), wsjtx_(wsjtx)
{
    window_ = new QWidget(mainWindow, Qt::Tool);
    window_->setObjectName(QStringLiteral("WsjtxWindow"));
    window_->setWindowTitle(QStringLiteral("WSJT-X QSOs"));
    // A QSO from WSJT-X must not pull the focus from the call being typed.
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(window_);
    status_ = new QLabel(QStringLiteral("Waiting for WSJT-X..."), window_);
    status_->setObjectName(QStringLiteral("wsjtxStatus"));
    list_ = new QListWidget(window_);
    list_->setObjectName(QStringLiteral("wsjtxList"));
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setUniformItemSizes(true);
    layout->addWidget(status_);
    layout->addWidget(list_);
    window_->resize(520, 220);

    connect(&wsjtx_, &WsjtxSession::listed, this, &WsjtxPanel::addLine);
    connect(&wsjtx_, &WsjtxSession::statusChanged, status_, &QLabel::setText);
    connect(&wsjtx_.link(), &WsjtxLink::datagramIgnored, this,
            [this](const QString& reason) {
                const auto& link = wsjtx_.link();
                Q_EMIT statusMessage(QStringLiteral("WSJT-X link: ignored a datagram (%1); %2 from senders not allowed, %3 unreadable")
                                         .arg(reason)
                                         .arg(link.refusedSenders())
                                         .arg(link.unreadable()));
            });
}

WsjtxPanel::~WsjtxPanel() = default;

void WsjtxPanel::addToOptionsMenu(QMenu* options)
{
    switch_ = options->addAction(QStringLiteral("Log QSOs from WSJT-X"));
    switch_->setObjectName(QStringLiteral("mWsjtx"));
    switch_->setCheckable(true);
    switch_->setChecked(session_.options().wsjtxOn());
    connect(switch_, &QAction::toggled, this, &WsjtxPanel::switchLink);
}

void WsjtxPanel::startFromOptions()
{
    if (session_.options().wsjtxOn())
        switchLink(true);
}

void WsjtxPanel::switchLink(bool on)
{
    session_.options().setWsjtxOn(on);
    if (!on) {
        wsjtx_.stop();
        window_->hide();
        Q_EMIT statusMessage(QStringLiteral("WSJT-X link off"));
        return;
    }
    const QString error = wsjtx_.startFromOptions();
    showWindow();
    if (!error.isEmpty()) {
        addLine(error, true);
        Q_EMIT statusMessage(error);
        return;
    }
    const auto& link = wsjtx_.link();
    Q_EMIT statusMessage(QStringLiteral("WSJT-X link listening on %1 port %2")
                             .arg(link.localAddress().toString())
                             .arg(link.localPort()));
}

void WsjtxPanel::showWindow()
{
    if (window_->isVisible())
        return;
    // Beside the main window where the screen has room; else over the
    // lower part of the log list, never over the entry line, the clock or
    // the heading.
    if (auto* main = window_->parentWidget()) {
        const QRect frame = main->frameGeometry();
        const QRect screen = main->screen() ? main->screen()->availableGeometry() : frame;
        if (screen.right() - frame.right() >= window_->width())
            window_->move(frame.right() + 1, frame.top());
        else
            window_->move(frame.left() + 20, frame.bottom() - window_->height() - 40);
    }
    window_->show();
}

void WsjtxPanel::addLine(const QString& line, bool refused)
{
    auto* item = new QListWidgetItem(QString::fromStdString(session_.utc().utcTime()) + QLatin1Char(' ') + line);
    if (refused)
        item->setForeground(Qt::red);
    list_->addItem(item);
    while (list_->count() > ListLinesKept)
        delete list_->takeItem(0);
    list_->scrollToBottom();
}

} // namespace zentrel::wsjtx
