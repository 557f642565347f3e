#include "logger/core/utc_clock.h"

#include "formats/log_line.h"

#include <chrono>
#include <cstdio>

namespace zentrel::core {

int foldUtcOffset(int hours)
{
    if (hours < -12)
        hours += 24;
    if (hours > 12)
        hours -= 24;
    return hours;
}

int currentUtcOffset(const platform::CivilTime& utc, const platform::CivilTime& local)
{
    return foldUtcOffset(utc.hour - local.hour);
}

platform::CivilTime toUtc(const platform::CivilTime& local, int offsetHours)
{
    using namespace std::chrono;
    platform::CivilTime t = local;
    int hour = local.hour + offsetHours;
    int dayShift = 0;
    while (hour < 0) {
        hour += 24;
        --dayShift;
    }
    while (hour >= 24) {
        hour -= 24;
        ++dayShift;
    }
    t.hour = hour;
    if (dayShift != 0) {
        const year_month_day ymd{sys_days{year{local.year} / month{static_cast<unsigned>(local.month)} /
                                          day{static_cast<unsigned>(local.day)}} +
                                 days{dayShift}};
        t.year = static_cast<int>(ymd.year());
        t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
        t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    }
    return t;
}

namespace {
std::string printf2(const char* fmt, int a, int b, int c = 0)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}
} // namespace

std::string formatDate(const platform::CivilTime& t) { return formats::logDate(t.month, t.day, t.year); }

std::string formatHhmm(const platform::CivilTime& t) { return formats::logTime(t.hour, t.minute); }

std::string formatHhmmss(const platform::CivilTime& t)
{
    return printf2("%02d:%02d:%02d", t.hour, t.minute, t.second);
}

std::string formatClock(const platform::CivilTime& t, bool withSeconds)
{
    return withSeconds ? formatHhmmss(t) : printf2("%02d:%02d", t.hour, t.minute);
}

std::string logLineDate(const std::string& line)
{
    if (line.size() < 18)
        return {};
    const std::string date = line.substr(10, 8);
    auto digit = [&](int i) { return date[static_cast<std::size_t>(i)] >= '0' && date[static_cast<std::size_t>(i)] <= '9'; };
    if (!(digit(0) && digit(1) && date[2] == '/' && digit(3) && digit(4) && date[5] == '/' && digit(6) && digit(7)))
        return {};
    return date;
}

UtcClock::UtcClock(const platform::Clock& clock, QObject* parent) : QObject(parent), clock_(clock)
{
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &UtcClock::tick);
}

void UtcClock::setShowSeconds(bool on)
{
    showSeconds_ = on;
    tick();
}

void UtcClock::start()
{
    tick();
    timer_.start();
}

void UtcClock::stop() { timer_.stop(); }

void UtcClock::tick()
{
    const platform::CivilTime utc = toUtc(clock_.localNow(), offset_);
    utcTime_ = formatHhmm(utc);
    utcDate_ = formatDate(utc);
    const std::string text = formatClock(utc, showSeconds_);
    if (text != clockText_) {
        clockText_ = text;
        Q_EMIT clockTextChanged(QString::fromStdString(clockText_));
    }
    if (realTime_) {
        Q_EMIT dateFieldStamped(QString::fromStdString(utcDate_));
        Q_EMIT timeFieldStamped(QString::fromStdString(utcTime_));
    }
}

void UtcClock::selectRealTime()
{
    realTime_ = true;
    Q_EMIT modeChanged(true);
    tick();
}

void UtcClock::selectAfterContest(const std::string& lastLogLine)
{
    realTime_ = false;
    Q_EMIT modeChanged(false);
    tick();
    const std::string logged = logLineDate(lastLogLine);
    Q_EMIT dateFieldStamped(QString::fromStdString(logged.empty() ? utcDate_ : logged));
    Q_EMIT timeFieldStamped(QString());
}

} // namespace zentrel::core
