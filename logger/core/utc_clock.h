#pragma once
// UTC from the PC's local clock and a whole-hour offset, and the main
// window's clock: "Real Time" stamps the entry line every second, "After
// contest" leaves the time to the operator.

#include "platform/clock.h"

#include <QObject>
#include <QTimer>
#include <string>

namespace zentrel::core {

// Offset in whole hours folded into -12..12.
int foldUtcOffset(int hours);

// UTC hour minus local hour, folded: what the offset should be now.
int currentUtcOffset(const platform::CivilTime& utc, const platform::CivilTime& local);

// The local time moved by the offset, the date following the calendar.
platform::CivilTime toUtc(const platform::CivilTime& local, int offsetHours);

std::string formatDate(const platform::CivilTime& t);     // "MM/DD/YY"
std::string formatHhmm(const platform::CivilTime& t);     // "HHMM"
std::string formatClock(const platform::CivilTime& t, bool withSeconds); // "HH:MM" or "HH:MM:SS"
std::string formatHhmmss(const platform::CivilTime& t);   // "HH:MM:SS"

// The date of a log line (columns 11-18) when it looks like "MM/DD/YY".
std::string logLineDate(const std::string& line);

class UtcClock : public QObject {
    Q_OBJECT
public:
    explicit UtcClock(const platform::Clock& clock, QObject* parent = nullptr);

    int offset() const { return offset_; }
    void setOffset(int hours) { offset_ = hours; }

    // The clock format setting: "Seconds" shows seconds, anything else not.
    bool showSeconds() const { return showSeconds_; }
    void setShowSeconds(bool on);

    bool realTime() const { return realTime_; }

    // Starts and stops the one-second timer (stopped while CW is keyed).
    void start();
    void stop();
    bool running() const { return timer_.isActive(); }

    // One clock tick; the timer calls it every second.
    void tick();

    // "Real Time": from now on every tick stamps date and time.
    void selectRealTime();
    // "After contest": empties the time and sets the date to the last
    // logged date, or the UTC date when there is none.
    void selectAfterContest(const std::string& lastLogLine);

    const std::string& utcDate() const { return utcDate_; }
    const std::string& utcTime() const { return utcTime_; }
    const std::string& clockText() const { return clockText_; }

Q_SIGNALS:
    void clockTextChanged(const QString& text);
    // Real Time: every tick stamps the entry line's date and time fields (the
    // window writes the date only when it differs).
    void dateFieldStamped(const QString& date);
    void timeFieldStamped(const QString& time);
    void modeChanged(bool realTime);

private:
    const platform::Clock& clock_;
    QTimer timer_;
    int offset_ = 0;
    bool showSeconds_ = false;
    bool realTime_ = true;
    std::string utcDate_;
    std::string utcTime_;
    std::string clockText_;
};

} // namespace zentrel::core
