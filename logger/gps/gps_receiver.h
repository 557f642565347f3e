#pragma once
// The GPS receiver: GPS on and off, the two-second reading cycle, the
// decoding of the receiver's RMC and GGA sentences, the rover's grid
// following the position, the direction display and the PC clock set from
// GPS time. What is received is kept as numbers; the GPS window and the
// main window's GPS labels word it (gps_texts.h) and forward the operator's
// clicks.

#include "formats/nmea.h"
#include "logger/gps/gps_source.h"
#include "platform/clock.h"
#include "platform/clock_setter.h"
#include "platform/dialogs.h"
#include "platform/timers.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zentrel::core {
class LoggerOptions;
}
namespace zentrel::grid {
class GridGeometry;
}

namespace zentrel::gps {

// What the GPS needs from the rest of the logger: the stored settings and
// the own grid, which changes only through the logger's session.
class GpsHost {
public:
    virtual ~GpsHost() = default;
    virtual core::LoggerOptions& options() = 0;
    const core::LoggerOptions& options() const { return const_cast<GpsHost*>(this)->options(); }
    virtual std::string ownGrid() const = 0;
    // A new grid from the position: the own grid moves (a grid change, as
    // one typed by hand).
    virtual void moveOwnGrid(const std::string& grid) = 0;
    // GPS off: the own grid goes back to the station record's grid.
    virtual void restoreStationGrid() = 0;
    // The worked station's grid as typed in the grid field.
    virtual std::string workedGrid() const = 0;
};

// What the window shows of a read: its last bytes, a screenful of sentences.
inline constexpr std::size_t RawShownBytes = 4096;
inline constexpr const char* PortConflictText = "CW and GPS must be on different COM ports.";

// The UTC time of day and date of a fix, as the receiver sent them.
struct GpsTime {
    int hour = 0, minute = 0, second = 0;
    bool operator==(const GpsTime&) const = default;
};
struct GpsDate {
    int day = 0, month = 0, year = 0; // year in two digits
    bool operator==(const GpsDate&) const = default;
};

// A position in decimal degrees, north and east positive.
struct GpsPosition {
    double latitude = 0, longitude = 0;
};

// What the GPS window shows, as received; the window words it (gps_texts.h).
struct GpsReadings {
    bool readChecked = false;                // reading every two seconds
    int port = 6;                            // the COM number chosen
    std::optional<std::string> raw;          // the end of the last read, at most RawShownBytes;
                                             // none since reading last started
    std::string rmc, gga;                    // the last sentence of each kind
    std::optional<GpsTime> time;
    std::optional<GpsDate> date;
    std::optional<int> course;               // whole degrees; none when the last fix had none
    std::string grid;                        // the grid of the position
    std::optional<double> altitudeMetres;
    std::optional<double> speedMph;          // the sample's too
    std::optional<int> satellites;
    bool active = false;                     // data came in: the indicator is red with "D"
    bool sampleEnabled = true;               // "Show dummy data"
    bool syncEnabled = false;                // "Synchronize PC Clock to GPS"
    std::string lastProblem;                 // what went wrong last, for the window
};

// Interval-free facts the tracking file takes from the GPS.
struct GpsFix {
    std::string latitudeText, longitudeText; // as received
    std::string latitudeHemisphere, longitudeHemisphere;
    std::string grid;                        // empty before the first position
    std::optional<GpsDate> date;
    std::optional<GpsTime> time;
    bool sample = false;                     // the position came from the built-in sample
};

class GpsReceiver : public QObject {
    Q_OBJECT
public:
    // The reading cycle and the data indicator run on timers from `timers`.
    GpsReceiver(GpsHost& host, grid::GridGeometry& geometry, GpsSource& source, platform::Dialogs& dialogs,
                const platform::Clock& clock, platform::ClockSetter& clockSetter,
                platform::Timers& timers = platform::eventLoopTimers(), QObject* parent = nullptr);

    bool isOn() const { return gpsOn_; }
    const GpsReadings& readings() const { return readings_; }
    // The rover's position from the receiver (never the sample's); none
    // before the first fix.
    std::optional<GpsPosition> position() const;
    // The main window's position and direction labels: shown (the drive
    // labels too) and enabled.
    bool gaugeShown() const { return gaugeShown_; }
    bool gaugeEnabled() const { return gaugeEnabled_; }
    GpsFix fix() const;
    // The rover's speed, miles per hour (0 before the first fix; never the sample's).
    double speedMph() const { return speedMph_; }
    GpsSource& source() { return source_; }
    const GpsSource& source() const { return source_; }
    const core::LoggerOptions& options() const { return host_.options(); }
    const platform::Clock& clock() const { return clock_; }
    // Where the GPS's timers come from; the tracking and the GPS window take theirs here too.
    platform::Timers& timers() const { return timers_; }

    // Start-up, after the settings are read: GPS as it was left.
    void start();
    void switchOn();
    void switchOff();
    // The main window's position and direction labels on (shown and
    // enabled) or off; the manual rotor offset uses them too.
    void enableGauge();
    void disableGauge();
    // The main window's GPS switch, the "GP" command and the GPS menu.
    void toggle();
    // Read: the reading cycle on or off.
    void setReading(bool on);
    // One read of the source and its decoding (every two seconds while reading).
    void readNow();
    // "Show dummy data".
    void showSample();
    // "Synchronize PC Clock to GPS".
    void synchronizeClock();
    // The COM number chosen.
    void choosePort(int number);
    // The source was switched between the serial line and gpsd, or its
    // address changed: shown, and opened when reading is on.
    void sourceChanged();
    // "GPS Setup", on or off: the window opens with the sample button
    // enabled. The source and port are chosen there before GPS is switched on.
    void openWindow();
    // The GPS window is on screen: what goes wrong is said in it, not in a
    // box over it.
    void setWindowOpen(bool open) { windowOpen_ = open; }
    // "GPS Interface Wiring": the manual at the wiring topic.
    void showWiringHelp() { Q_EMIT helpWanted(QStringLiteral("gps-wiring")); }
    // The longitude clicked: the grid from the position again.
    void regrid();
    // Asked before the position moves the own grid to another grid: a
    // glitch or the operator's "not yet" keeps the grid where it is.
    using MoveGate = std::function<bool(double latitude, double longitude, const std::string& grid)>;
    void setMoveGate(MoveGate gate) { moveGate_ = std::move(gate); }
    // Decodes a read as the cycle does; the sample goes through here too.
    void decode(std::string_view bytes, formats::nmea::ChecksumRule rule = formats::nmea::ChecksumRule::Verify);

Q_SIGNALS:
    void changed();     // anything shown here changed
    void gpsSwitched(bool on);
    void windowShown(); // "GPS Setup" asks for the GPS window
    void helpWanted(const QString& topic);
    // Every RMC fix of the receiver (not the sample), void ones included.
    void fixDecoded(const zentrel::formats::nmea::RmcFix& fix);

private:
    void applyRmc(const formats::nmea::Sentence& sentence);
    void applyGga(const formats::nmea::Sentence& sentence);
    void positionChanged(double latitude, double longitude);
    void setTime(const GpsTime& time);
    void openPort();
    // GPS switched off with the reason in the GPS window when rig control
    // holds the GPS's serial port; false when the port is free.
    bool refusedForRigPort();
    // A warning for the operator: in the GPS window when it is open, in a
    // box otherwise.
    void warn(const std::string& text, const std::string& title);

    GpsHost& host_;
    grid::GridGeometry& geometry_;
    GpsSource& source_;
    platform::Dialogs& dialogs_;
    const platform::Clock& clock_;
    platform::ClockSetter& clockSetter_;
    platform::Timers& timers_;
    std::unique_ptr<platform::Timer> readTimer_;   // the two-second reading cycle
    std::unique_ptr<platform::Timer> activeTimer_; // the data indicator back to grey
    formats::nmea::LineAssembler lines_;
    GpsReadings readings_;
    std::string latitudeText_, longitudeText_; // as received
    std::string latitudeHemisphere_, longitudeHemisphere_;
    bool gaugeShown_ = false;
    bool gaugeEnabled_ = false;
    bool gpsOn_ = false;
    bool sample_ = false;         // the position shown came from the built-in sample
    bool decodingSample_ = false; // the bytes being decoded are the sample
    bool havePosition_ = false;
    double latitude_ = 0, longitude_ = 0;
    double speedMph_ = 0;
    bool notAvailableShown_ = false;
    bool lostShown_ = false;
    MoveGate moveGate_;
    bool windowOpen_ = false;
};

} // namespace zentrel::gps
