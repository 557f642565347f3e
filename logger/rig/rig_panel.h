#pragma once
// The rig in the logger's window: the Options menu switch and settings,
// the dial reading in the status line, and the Mode field following the
// rig. The rules live in `RigSession`.

#include "logger/rig/rig_session.h"

#include <QObject>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace zentrel::core {
class LoggingPanel;
}

namespace zentrel::rig {

class RigPanel : public QObject {
    Q_OBJECT
public:
    RigPanel(core::CoreSession& session, RigSession& rig, core::LoggingPanel& panel, QObject* parent = nullptr);

    RigSession& rig() { return rig_; }
    // The dial reading, for the status line.
    QLabel* createDialLabel(QWidget* parent);
    void addToOptionsMenu(QMenu* options);
    void startFromOptions();

Q_SIGNALS:
    void statusMessage(const QString& text);
    // The rig answers (true) or is off or gone (false): whether the band
    // is the rig's to decide.
    void controlChanged(bool rigDecidesBand);

private:
    void switchRig(bool on);
    void askSettings();
    // Tells the operator and switches the rig off when its port is the CW
    // keyer's or the GPS's; false when the port is free.
    bool refusedForPortClash();

    core::CoreSession& session_;
    core::LoggingPanel& panel_;
    RigSession& rig_;
    QAction* switch_ = nullptr;
};

} // namespace zentrel::rig
