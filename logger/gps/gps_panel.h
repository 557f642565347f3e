#pragma once
// The GPS in the main window: the on/off switch, "GPS Setup", the data
// indicator, the position labels, the GPS and tracking windows, and the menu
// entries that open them. It owns the run's GPS session (receiver, source,
// tracking and the "GP" and "TO" commands) and paints what it keeps.

#include "logger/gps/gps_session.h"

#include <QObject>
#include <QString>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace zentrel::core {
class CoreSession;
class LoggingPanel;
} // namespace zentrel::core

namespace zentrel::grid {
class GridPanel;
}

namespace zentrel::platform {
class ClickableLabel;
}

namespace zentrel::gps {

class GpsSourceChoice;
class GpsWindow;
class TrackWindow;

class GpsPanel : public QObject {
    Q_OBJECT
public:
    // `gridPanel` repaints after each position.
    GpsPanel(core::CoreSession& session, GpsSession& gps, core::LoggingPanel& panel, grid::GridPanel& gridPanel,
             QObject* parent = nullptr);
    ~GpsPanel() override;

    GpsSession& session() { return *gps_; }
    GpsReceiver& receiver() { return gps_->receiver(); }
    TrackRecorder& tracking() { return gps_->tracking(); }
    GpsWindow* gpsWindow() const { return window_; }
    TrackWindow* trackWindow() const { return trackWindow_; }

    // The strip and menus as the receiver is now (after the start).
    void paint();
    void addToOptionsMenu(QMenu* options);
    void addGpsMenu(QMenuBar* bar);
    void showGpsWindow();
    void showTrackWindow();

private:
    void paintOptionsCaption();

    core::CoreSession& session_;
    core::LoggingPanel& panel_;
    grid::GridPanel& gridPanel_;
    GpsSession* gps_;
    GpsWindow* window_ = nullptr;
    TrackWindow* trackWindow_ = nullptr;
    platform::ClickableLabel* onOff_ = nullptr;
    platform::ClickableLabel* setup_ = nullptr;  // "GPS Setup"
    QLabel* indicator_ = nullptr;
    QLabel* latitude_ = nullptr;
    platform::ClickableLabel* longitude_ = nullptr;
    QAction* trackMenu_ = nullptr;               // "Tracking data"
    QAction* setupMenu_ = nullptr;
    QMenu* optionsMenu_ = nullptr;               // carries the status marks in its title
    QString optionsTitle_;
};

} // namespace zentrel::gps
