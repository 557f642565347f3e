#pragma once
// The rover's route: while GPS is on and tracking is enabled, one record of
// position, grid, date and time every 1 to 5 minutes and one at every grid
// change, appended to the tracking file beside the log (its name with ".trk"
// in place of ".rlg"). The tracking window paints the texts kept here.

#include "logger/gps/gps_receiver.h"

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zentrel::gps {

inline constexpr const char* NoTrackYetText = "No new data...  1st interval not written yet.";
inline constexpr const char* NoNewGpsDataText = "No new data from the GPS since the last record: nothing written.";
inline constexpr const char* NoPositionRecord = "0,0,0,0,0";

// What the tracking needs from the logger.
struct TrackLinks {
    // The open log file; empty while no log is open.
    std::function<std::filesystem::path()> logFile;
    // A CW or voice message is being sent: the on-demand record waits.
    std::function<bool()> sending = [] { return false; };
};

// The tracking window's texts.
struct TrackLabels {
    bool enabled = false;                  // the switch (red " Enabled", black " Disabled")
    std::string interval = "5";            // minutes between records
    std::string fileName = "filename.trk";
    std::string lastRecord = NoTrackYetText;
    std::string lastProblem;               // the last file error, shown beside the record
};

// One record from what the GPS shows; `pcYear` is the PC's four-digit year.
std::string trackRecord(const GpsFix& fix, int pcYear);

class TrackRecorder : public QObject {
    Q_OBJECT
public:
    TrackRecorder(GpsReceiver& gps, GpsHost& host, const platform::Clock& clock, TrackLinks links,
                  QObject* parent = nullptr);

    const TrackLabels& labels() const { return labels_; }
    // The status menu's tail: " TO" + interval while records are written
    // (tracking on and GPS on).
    std::string optionsTail() const;
    bool chainRunning() const { return minuteTimer_->isActive(); }

    // Start-up: the stored interval and, with GPS on, the stored switch.
    void start();
    // The tracking switch.
    void setEnabled(bool on);
    // An interval chosen.
    void chooseInterval(const std::string& minutes);
    // "Done": a record, then the window hides.
    void done();
    // The own grid changed.
    void gridChanged();
    // Who says whether a message is being sent (the keyer, once it exists).
    void setSendingProbe(std::function<bool()> sending) { links_.sending = std::move(sending); }
    // Re-arms the interval chain (GPS switched, tracking or interval chosen).
    void rearmInterval();
    // One minute of the chain has passed; the N-th writes a record.
    void minutePassed();
    // The window shows the file name the log gives now.
    void refreshFileName();

Q_SIGNALS:
    void changed();

private:
    // The on-demand record: only while tracking, GPS on, a log open and
    // nothing being sent.
    void writeOnDemand();
    // `onInterval`: the interval's record, which needs news from the GPS.
    void writeRecord(bool onInterval = false);
    std::filesystem::path trackFile() const;
    void setTornLinesAside(const std::filesystem::path& file);

    GpsReceiver& gps_;
    GpsHost& host_;
    const platform::Clock& clock_;
    TrackLinks links_;
    TrackLabels labels_;
    std::unique_ptr<platform::Timer> minuteTimer_; // from the GPS's timers
    int minutes_ = 0;
    std::filesystem::path checkedFile_; // the file whose end was checked this run
    // GPS date and time of the last record written.
    struct FixTime {
        std::optional<GpsDate> date;
        std::optional<GpsTime> time;
        bool operator==(const FixTime&) const = default;
    };
    std::optional<FixTime> lastFixTime_;
};

} // namespace zentrel::gps
