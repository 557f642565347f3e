#include "platform/clock.h"

#include <QDateTime>

namespace zentrel::platform {

namespace {
CivilTime fromQt(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime tm = t.time();
    return {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second()};
}
} // namespace

CivilTime SystemClock::localNow() const { return fromQt(QDateTime::currentDateTime()); }
CivilTime SystemClock::utcNow() const { return fromQt(QDateTime::currentDateTimeUtc()); }

} // namespace zentrel::platform
