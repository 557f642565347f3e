#pragma once
// The GPS receiver: GPS on and off, the two-second reading cycle, the
// decoding of the receiver's RMC and GGA sentences, the rover's grid
// following the position, the direction display and the PC clock set from
// GPS time. The GPS window and the main window's GPS labels paint the texts
// kept here and forward the operator's clicks.

#include "formats/nmea.h"
#include "logger/gps/gps_source.h"
#include "platform/clock.h"
#include "platform/clock_setter.h"
#include "platform/dialogs.h"
#include "platform/timers.h"

#include <QObject>
#include <functional>
#include <memory>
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

inline constexpr const char* NoDataText = "No data aquired...";
// What the window shows of a read: its last bytes, a screenful of sentences.
inline constexpr std::size_t RawShownBytes = 4096;
inline constexpr const char* UtcTimeCaption = "UTC Time";
inline constexpr const char* UtcDateCaption = "UTC Date";
inline constexpr const char* PortConflictText = "CW and GPS must be on different COM ports.";

// The GPS window's texts.
struct GpsWindowLabels {
    bool readChecked = false;                // reading every two seconds
    std::string port = "6";                  // the COM number chosen
    std::string interfaceText;               // "Interface is: ..."
    std::string raw = NoDataText;            // the end of the last read, at most RawShownBytes
    std::string rmc, gga;                    // the last sentence of each kind
    std::string time = UtcTimeCaption;       // hh:mm:ss
    std::string date = UtcDateCaption;       // mm/dd/yy
    std::string course = "0";                // degrees
    bool courseEnabled = false;
    std::string grid;                        // the grid of the position
    std::string altitude;                    // feet
    bool altitudeEnabled = false;
    std::string speed;                       // mph
    std::string satellites;
    bool active = false;                     // data came in: the indicator is red with "D"
    bool sampleEnabled = true;               // "Show dummy data"
    bool syncEnabled = false;                // "Synchronize PC Clock to GPS"
    std::string lastProblem;                 // what went wrong last, for the window
};

// The main window's GPS labels.
struct GpsMainLabels {
    std::string caption = "GPS off";         // the on/off switch
    bool indicatorVisible = false;           // the data indicator
    bool gaugeShown = false;                 // drive labels shown
    bool gaugeEnabled = false;               // position and direction labels
    std::string latitudeText, longitudeText; // as received
    std::string latitudeHemisphere, longitudeHemisphere;
    std::string speedText = "0";             // mph
    std::string latitude, longitude;         // under "Latitude N" and "Longitude W"
};

// Interval-free facts the tracking file takes from the GPS.
struct GpsFix {
    std::string latitudeText, longitudeText; // as received
    std::string latitudeHemisphere, longitudeHemisphere;
    std::string grid;                        // "0" before the first position
    std::string date;                        // mm/dd/yy, or "UTC Date"
    std::string time;                        // hh:mm:ss, or "UTC Time"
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
    const GpsWindowLabels& window() const { return window_; }
    const GpsMainLabels& main() const { return main_; }
    GpsFix fix() const;
    GpsSource& source() { return source_; }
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
    void choosePort(const std::string& number);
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
    void changed();     // any text here changed
    void gpsSwitched(bool on);
    void windowShown(); // "GPS Setup" asks for the GPS window
    void helpWanted(const QString& topic);
    // Every RMC fix of the receiver (not the sample), void ones included.
    void fixDecoded(const zentrel::formats::nmea::RmcFix& fix);

private:
    void applyRmc(const formats::nmea::Sentence& sentence);
    void applyGga(const formats::nmea::Sentence& sentence);
    void positionChanged(double latitude, double longitude);
    void setTime(const std::string& text);
    void refreshInterface();
    void openPort();
    // GPS switched off with the reason in the GPS window when rig control
    // holds the GPS's serial port; false when the port is free.
    bool refusedForRigPort();
    // A warning for the operator: in the GPS window when it is open, in a
    // box otherwise.
    void warn(const std::string& text, const std::string& title);
    int portNumber() const;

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
    GpsWindowLabels window_;
    GpsMainLabels main_;
    bool gpsOn_ = false;
    bool sample_ = false;         // the position shown came from the built-in sample
    bool decodingSample_ = false; // the bytes being decoded are the sample
    bool haveLatitude_ = false, haveLongitude_ = false;
    double latitude_ = 0, longitude_ = 0;
    double speedMph_ = 0;
    bool notAvailableShown_ = false;
    bool lostShown_ = false;
    MoveGate moveGate_;
    bool windowOpen_ = false;
};

} // namespace zentrel::gps
