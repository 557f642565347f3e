#pragma once
// The GPS of a logger run: the receiver over its source (the serial line or
// gpsd, as chosen for the logging folder), the route tracking, the "GP" and "TO"
// call-field commands, and the own grid's changes as tracking records. The
// GPS panel and windows paint what it keeps; the command line and tests
// drive it without them.

#include "logger/gps/gps_receiver.h"
#include "logger/gps/gps_source.h"
#include "logger/gps/track_recorder.h"

#include <QObject>
#include <memory>
#include <string>

namespace zentrel::core {
class CoreSession;
class EntryLine;
} // namespace zentrel::core

namespace zentrel::gps {

class GpsSourceChoice;

// The logger as the GPS sees it: the settings and the own grid through the
// session's operations, the worked grid from what is typed in the entry line.
class SessionGpsHost final : public GpsHost {
public:
    SessionGpsHost(core::CoreSession& session, const core::EntryLine& entry) : session_(session), entry_(entry) {}
    core::LoggerOptions& options() override;
    std::string ownGrid() const override;
    void moveOwnGrid(const std::string& grid) override;
    void restoreStationGrid() override;
    std::string workedGrid() const override;

private:
    core::CoreSession& session_;
    const core::EntryLine& entry_;
};

class GpsSession : public QObject {
    Q_OBJECT
public:
    // `serial`, `clockSetter` and `timers` replace the serial line, the
    // system clock and the event loop's timers when given (tests).
    GpsSession(core::CoreSession& session, core::EntryLine& entry, std::unique_ptr<GpsSource> serial = nullptr,
               std::unique_ptr<platform::ClockSetter> clockSetter = nullptr, platform::Timers* timers = nullptr,
               QObject* parent = nullptr);
    ~GpsSession() override;

    GpsReceiver& receiver() { return *receiver_; }
    TrackRecorder& tracking() { return *track_; }
    GpsSourceChoice& sourceChoice() { return *sourceChoice_; }
    GpsHost& host() { return host_; }

    // Start-up, after the settings are applied: GPS and tracking as they
    // were left.
    void start();
    // "TO": tracking on (only with GPS on) or off.
    void toggleTracking();
    // The grid from the position again, and the heading to the worked
    // grid from it.
    void regridFromPosition();

private:
    core::CoreSession& session_;
    core::EntryLine& entry_;
    SessionGpsHost host_;
    std::unique_ptr<SelectableGpsSource> source_;
    std::unique_ptr<GpsSourceChoice> sourceChoice_;
    std::unique_ptr<platform::ClockSetter> clockSetter_;
    std::unique_ptr<GpsReceiver> receiver_;
    std::unique_ptr<TrackRecorder> track_;
    std::string lastGrid_;
};

} // namespace zentrel::gps
