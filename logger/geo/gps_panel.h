#pragma once
// The GPS in the main window: the on/off switch (Label8), "GPS Setup"
// (Label25), the data indicator (ComActive), the position labels, the
// "GP" and "TO" call-field commands, the GPS and tracking windows, and the
// menu entries that open them. It owns the receiver, its serial line and
// the tracking recorder.

#include "logger/geo/gps_receiver.h"
#include "logger/geo/track_recorder.h"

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

namespace zentrel::platform {
class ClickableLabel;
}

namespace zentrel::geo {

class GeoPanel;
class GpsSourceChoice;
class GpsWindow;
class TrackWindow;

class GpsPanel : public QObject {
    Q_OBJECT
public:
    // `source` and `clockSetter` replace the serial line and the system
    // clock when given (tests); `geoPanel` repaints after each position.
    GpsPanel(core::CoreSession& session, core::LoggingPanel& panel, GeoPanel& geoPanel,
             std::unique_ptr<GpsSource> source = nullptr, std::unique_ptr<platform::ClockSetter> clockSetter = nullptr,
             QObject* parent = nullptr);
    ~GpsPanel() override;

    GpsReceiver& receiver() { return *receiver_; }
    TrackRecorder& tracking() { return *track_; }
    GpsWindow* gpsWindow() const { return window_; }
    TrackWindow* trackWindow() const { return trackWindow_; }

    // Start-up, after the settings are applied.
    void start();
    void addToOptionsMenu(QMenu* options);
    void addGpsMenu(QMenuBar* bar);
    void showGpsWindow();
    void showTrackWindow();

private:
    void paint();
    void paintOptionsCaption();
    void toggleTracking();

    core::CoreSession& session_;
    core::LoggingPanel& panel_;
    GeoPanel& geoPanel_;
    std::unique_ptr<GpsHost> host_;
    std::unique_ptr<SelectableGpsSource> source_;
    std::unique_ptr<GpsSourceChoice> sourceChoice_;
    std::unique_ptr<platform::ClockSetter> clockSetter_;
    std::unique_ptr<GpsReceiver> receiver_;
    std::unique_ptr<TrackRecorder> track_;
    GpsWindow* window_ = nullptr;
    TrackWindow* trackWindow_ = nullptr;
    platform::ClickableLabel* onOff_ = nullptr;  // Label8
    platform::ClickableLabel* setup_ = nullptr;  // Label25
    QLabel* indicator_ = nullptr;                // ComActive
    QLabel* latitude_ = nullptr;                 // Label36
    platform::ClickableLabel* longitude_ = nullptr; // Label37
    QAction* trackMenu_ = nullptr;               // mTrack
    QAction* setupMenu_ = nullptr;
    QMenu* optionsMenu_ = nullptr;               // mOptions
    QString optionsTitle_;
    std::string lastGrid_;
};

} // namespace zentrel::geo
