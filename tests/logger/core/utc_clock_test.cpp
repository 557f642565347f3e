#include "logger/core/utc_clock.h"
#include "tests/support/settable_clock.h"

#include <gtest/gtest.h>

using namespace zentrel::core;
using zentrel::platform::CivilTime;

namespace {

TEST(UtcClock, LocalTimeAndOffsetGiveUtcAcrossDays)
{
    struct Case {
        CivilTime local;
        int offset;
        const char* time;
        const char* date;
    } cases[] = {
        {{2024, 6, 10, 21, 30, 0}, 5, "0230", "06/11/24"},
        {{2024, 3, 1, 2, 0, 0}, -5, "2100", "02/29/24"},
        {{2024, 12, 31, 23, 59, 0}, 1, "0059", "01/01/25"},
        {{2023, 3, 1, 0, 15, 0}, -1, "2315", "02/28/23"},
        {{2024, 6, 10, 12, 7, 0}, 0, "1207", "06/10/24"},
    };
    for (const auto& c : cases) {
        const auto utc = toUtc(c.local, c.offset);
        EXPECT_EQ(formatHhmm(utc), c.time);
        EXPECT_EQ(formatDate(utc), c.date);
    }
}

TEST(UtcClock, OffsetFoldsIntoTwelveHoursEitherWay)
{
    EXPECT_EQ(foldUtcOffset(-19), 5);
    EXPECT_EQ(foldUtcOffset(19), -5);
    EXPECT_EQ(foldUtcOffset(12), 12);
    EXPECT_EQ(foldUtcOffset(-12), -12);
    // UTC 02 h while local is 21 h: five hours behind UTC.
    EXPECT_EQ(currentUtcOffset({2024, 6, 11, 2, 0, 0}, {2024, 6, 10, 21, 0, 0}), 5);
    EXPECT_EQ(currentUtcOffset({2024, 6, 10, 22, 0, 0}, {2024, 6, 11, 8, 0, 0}), -10); // local ahead of UTC
}

TEST(UtcClock, TickStampsRealTimeAndShowsTheClockFormat)
{
    zentrel::test::SettableClock clock;
    clock.local = {2024, 6, 10, 21, 30, 45};
    UtcClock utc(clock);
    utc.setOffset(5);
    QString date, time, label;
    int labelChanges = 0;
    QObject::connect(&utc, &UtcClock::dateFieldStamped, [&](const QString& d) { date = d; });
    QObject::connect(&utc, &UtcClock::timeFieldStamped, [&](const QString& t) { time = t; });
    QObject::connect(&utc, &UtcClock::clockTextChanged, [&](const QString& l) { label = l; ++labelChanges; });

    utc.tick();
    EXPECT_EQ(date, "06/11/24");
    EXPECT_EQ(time, "0230");
    EXPECT_EQ(label, "02:30");
    utc.tick();
    EXPECT_EQ(labelChanges, 1); // rewritten only when the text changes
    utc.setShowSeconds(true);
    EXPECT_EQ(label, "02:30:45");
}

TEST(UtcClock, AfterContestTakesTheLastLoggedDateAndEmptiesTime)
{
    zentrel::test::SettableClock clock;
    clock.local = {2024, 6, 12, 9, 0, 0};
    UtcClock utc(clock);
    QString date, time = QStringLiteral("x");
    QObject::connect(&utc, &UtcClock::dateFieldStamped, [&](const QString& d) { date = d; });
    QObject::connect(&utc, &UtcClock::timeFieldStamped, [&](const QString& t) { time = t; });

    utc.selectAfterContest("144   PH  06/10/24  1200  K1ABC");
    EXPECT_EQ(date, "06/10/24");
    EXPECT_TRUE(time.isEmpty());
    // Later ticks leave the fields to the operator.
    date.clear();
    utc.tick();
    EXPECT_TRUE(date.isEmpty());

    utc.selectAfterContest(""); // no QSO yet: the UTC date
    EXPECT_EQ(date, "06/12/24");
    utc.selectRealTime();
    EXPECT_EQ(time, "0900");
}

} // namespace
