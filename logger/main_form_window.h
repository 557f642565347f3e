/*
 * Data comes in through the LoggerApp passed to the constructor, which also makes the panels once
 * and leaves raw pointers to them here. A menu click writes to the session's options, and
 * applySettings paints stored options back onto menus and panels. When the logging panel signals a
 * new or changed log, followLog updates the items that depend on it. Closing the window goes
 * through closeEvent into exitProgram.
 */
#pragma once
// MainForm: the logging window. It assembles the subsystems' panels and
// menus and runs the exit sequence.

#include <QMainWindow>

class QAction;
class QMenu;
class QActionGroup;

namespace zentrel::grid {
class GridPanel;
}
namespace zentrel::gps {
class GpsPanel;
}
namespace zentrel::transverter {
class IfDisplayPanel;
}

namespace zentrel::wsjtx {
class WsjtxPanel;
}
namespace zentrel::rig {
class RigPanel;
}

namespace zentrel::reports {
class ReportsMenus;
class PrinterMenu;
}

namespace zentrel::keying {
class KeyingPanel;
}

namespace zentrel::voice {
class VoicePanel;
}
namespace zentrel::road {
class RoadPanel;
}
namespace zentrel::maps {
class MapsPanel;
}

namespace zentrel::core {
class CoreSession;
class LoggingPanel;
} // namespace zentrel::core

namespace zentrel::app {
class LoggerApp;
}

namespace zentrel {

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    // The logger's sessions are `app`'s: the window starts the app's
    // logging when it has not started yet, and paints what it signals.
    explicit MainForm(app::LoggerApp& app, QWidget* parent = nullptr);

    app::LoggerApp& app() { return app_; }

    core::LoggingPanel* loggingPanel() const { return panel_; }
    transverter::IfDisplayPanel* ifDisplay() const { return ifDisplay_; }
    keying::KeyingPanel* keyingPanel() const { return keying_; }
    voice::VoicePanel* voicePanel() const { return voice_; }
    gps::GpsPanel* gps() const { return gps_; }
    maps::MapsPanel* maps() const { return maps_; }
    road::RoadPanel* road() const { return road_; }
    wsjtx::WsjtxPanel* wsjtx() const { return wsjtx_; }
    rig::RigPanel* rig() const { return rig_; }

    // The exit sequence: files written, then the program ends.
    void exitProgram();

protected:
    // Stores the window position before asking, so even a cancelled quit saves it. After Ok the
    // event is still ignored, because exitProgram hides the windows and ends the event loop
    // itself.
    void closeEvent(QCloseEvent* event) override;

private:
    // Needs every panel to exist, since they add their own items, and must run before
    // applySettings, which uses the actions made here.
    void buildMenus();
    // Finds the boxes by object name, so it runs after they are made; a name not found is skipped.
    void keepCallFieldFocused();
    // Blocks the signals of the toggled items while setting them, so painting an option does not
    // write it back.
    void applySettings();
    void storeWindowPosition();
    QAction* settingAction(QMenu* menu, const QString& text, const char* name);
    void followLog(); // menus that follow the log's state
    void paintDistanceMenu();


    app::LoggerApp& app_;
    // Belongs to app_, so the LoggerApp must outlive this window.
    core::CoreSession& session_;
    core::LoggingPanel* panel_ = nullptr;
    grid::GridPanel* gridPanel_ = nullptr;
    // Set once and not cleared: a second exitProgram returns at once, and a later close event is
    // accepted without the question.
    bool exiting_ = false;
    reports::ReportsMenus* reports_ = nullptr;
    reports::PrinterMenu* printer_ = nullptr;
    transverter::IfDisplayPanel* ifDisplay_ = nullptr;
    keying::KeyingPanel* keying_ = nullptr;
    voice::VoicePanel* voice_ = nullptr;
    gps::GpsPanel* gps_ = nullptr;
    maps::MapsPanel* maps_ = nullptr;
    road::RoadPanel* road_ = nullptr;
    wsjtx::WsjtxPanel* wsjtx_ = nullptr;
    rig::RigPanel* rig_ = nullptr;

    QMenu* logMenu_ = nullptr;
    QMenu* dupesMenu_ = nullptr;
    QMenu* delimiterMenu_ = nullptr;
    QMenu* acceptMenu_ = nullptr;
    QAction* backupPath_ = nullptr;
    QAction* newFilename_ = nullptr;
    QAction* loadLast_ = nullptr;
    QAction* showLastGrid_ = nullptr;
    QAction* distance_ = nullptr;
    QAction* clockMinutes_ = nullptr;
    QAction* clockSeconds_ = nullptr;
    QAction* dupeAfterCall_ = nullptr;
    QAction* dupeAfterGrid_ = nullptr;
    QAction* acceptAuto_ = nullptr;
    QAction* acceptManual_ = nullptr;
    QAction* delimComma_ = nullptr;
    QAction* delimPeriod_ = nullptr;
    QAction* delimBackslash_ = nullptr;
};

inline constexpr const char* QuitQuestion = " Click <OK> to quit Zentrel.\n\nOtherwise - <Space> or <Enter> as default.";

} // namespace zentrel
