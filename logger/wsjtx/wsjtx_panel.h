#pragma once
// The WSJT-X link in the logger: the Options menu switch and a small list
// window beside the log, where every QSO WSJT-X logged is listed with what
// became of it. The window never takes the focus: the operator may be
// typing a call when a QSO comes in.

#include "logger/wsjtx/wsjtx_session.h"

#include <QObject>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QWidget;

namespace zentrel::wsjtx {

class WsjtxPanel : public QObject {
    Q_OBJECT
public:
    WsjtxPanel(core::CoreSession& session, WsjtxSession& wsjtx, QWidget* mainWindow);
    ~WsjtxPanel() override;

    WsjtxSession& wsjtx() { return wsjtx_; }
    QWidget* window() const { return window_; }

    void addToOptionsMenu(QMenu* options);
    // The link as the settings say (at start).
    void startFromOptions();

Q_SIGNALS:
    void statusMessage(const QString& text);

private:
    void switchLink(bool on);
    void addLine(const QString& line, bool refused);
    void showWindow();

    core::CoreSession& session_;
    WsjtxSession& wsjtx_;
    QWidget* window_ = nullptr;
    QLabel* status_ = nullptr;
    QListWidget* list_ = nullptr;
    QAction* switch_ = nullptr;
};

} // namespace zentrel::wsjtx
