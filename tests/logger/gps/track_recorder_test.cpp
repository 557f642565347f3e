// The tracking file: records at the interval and at a grid change, the
// record layout, and what keeps a record out of the file.
#include "logger/gps/track_recorder.h"
#include "logger/grid/grid_geometry.h"
#include "tests/logger/gps/gps_fakes.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace zentrel;
using gps::GpsRead;

TEST(TrackRecord, Layout)
{
    struct Case {
        gps::GpsFix fix;
        const char* record;
    } cases[] = {
        {{"4024.623", "07512.139", "N", "W", "FN20jj", gps::GpsDate{14, 12, 26}, gps::GpsTime{22, 54, 46}},
         "40.24623,-75.12139,FN20jj,2026-12-14,2254"},
        {{"3351.000", "15112.000", "S", "E", "QF56od", gps::GpsDate{2, 1, 26}, gps::GpsTime{3, 4, 5}},
         "-33.51,151.12,QF56od,2026-01-02,0304"},
        // A position before the first RMC: no date and no time yet.
        {{"4024.623", "07512.139", "N", "W", "FN20jj", std::nullopt, std::nullopt}, "40.24623,-75.12139,FN20jj,0,0"},
        {{"", "", "", "", "", std::nullopt, std::nullopt}, "0,0,0,0,0"},
        {{"0", "0", "N", "W", "", gps::GpsDate{14, 12, 26}, gps::GpsTime{22, 54, 46}}, "0,0,0,0,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gps::trackRecord(c.fix, 2026), c.record);
}

namespace {

struct TrackFixture : ::testing::Test, test::GpsRig {
    std::filesystem::path log = folder / "Contest.rlg";
    bool sending = false;
    gps::TrackRecorder track{gps, host, clock,
                             gps::TrackLinks{[this] { return log; }, [this] { return sending; }}};

    TrackFixture() { clock.local = {2026, 12, 14, 17, 0, 0}; }
    void position(const std::string& latitude, const std::string& time = "225446")
    {
        source.reads.push_back({GpsRead::Status::Data,
                                test::withChecksum("$GPRMC," + time + ",A,,,,,0,0,141226,,") + "\r\n" +
                                    test::withChecksum("$GPGGA," + time + "," + latitude +
                                                       ",N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,") +
                                    "\r\n",
                                {}});
        gps.readNow();
    }
    std::string file() const { return folder.exists("Contest.trk") ? folder.read("Contest.trk") : ""; }
};

} // namespace

TEST_F(TrackFixture, IntervalAndGridChangeRecords)
{
    gps.switchOn();
    track.start();
    track.chooseInterval("1"); // tracking still off: nothing written
    EXPECT_EQ(file(), "");
    track.setEnabled(true);    // a record at once: no position yet
    EXPECT_EQ(file(), "0,0,0,0,0\r\n");
    EXPECT_EQ(track.labels().fileName, "contest.trk");
    EXPECT_TRUE(session.options().trackingEnabled());
    EXPECT_EQ(track.optionsTail(), " TO1");
    EXPECT_TRUE(track.chainRunning());

    position("4024.623");
    track.minutePassed();
    EXPECT_EQ(file(), "0,0,0,0,0\r\n40.24623,-75.12139,FN20jj,2026-12-14,2254\r\n");
    EXPECT_EQ(track.labels().lastRecord, "40.24623,-75.12139,FN20jj,2026-12-14,2254");

    // Interval 3: only every third minute.
    track.chooseInterval("3");
    const std::string afterChoice = file();
    position("4024.623", "225700");
    track.minutePassed();
    track.minutePassed();
    EXPECT_EQ(file(), afterChoice);
    track.minutePassed();
    EXPECT_TRUE(file().ends_with("40.24623,-75.12139,FN20jj,2026-12-14,2257\r\n"));
    // No data from the GPS since: the interval writes nothing and says so.
    const std::string beforeSilence = file();
    for (int i = 0; i < 3; ++i)
        track.minutePassed();
    EXPECT_EQ(file(), beforeSilence);
    EXPECT_EQ(track.labels().lastProblem, gps::NoNewGpsDataText);
    position("4024.623", "230100");
    for (int i = 0; i < 3; ++i)
        track.minutePassed();
    EXPECT_TRUE(file().ends_with("40.24623,-75.12139,FN20jj,2026-12-14,2301\r\n"));
    EXPECT_EQ(track.labels().lastProblem, "");

    // A grid change writes at once (the logger calls it when the own grid moves).
    position("4124.623", "230000");
    track.gridChanged();
    EXPECT_TRUE(file().ends_with("41.24623,-75.12139,FN21jj,2026-12-14,2300\r\n"));

    // While a message is sent the on-demand record waits.
    sending = true;
    const std::string before = file();
    track.gridChanged();
    EXPECT_EQ(file(), before);
}

TEST_F(TrackFixture, WhatStaysOutOfTheFile)
{
    gps.switchOn();
    track.start();
    track.setEnabled(true);
    folder.write("Contest.trk", "");
    // The built-in sample is no position of the rover: not written, and
    // the last record shown stays the rover's.
    const std::string lastBefore = track.labels().lastRecord;
    gps.showSample();
    track.done();
    EXPECT_EQ(file(), "");
    EXPECT_EQ(track.labels().lastRecord, lastBefore);
    // No log open: no record, the chain goes on.
    log.clear();
    position("4024.623");
    track.minutePassed();
    track.minutePassed();
    track.minutePassed();
    track.minutePassed();
    track.minutePassed();
    EXPECT_EQ(file(), "");
    EXPECT_TRUE(track.chainRunning());
    // GPS off stops the chain; tracking stays chosen, but the status mark
    // says no records are written meanwhile.
    EXPECT_EQ(track.optionsTail(), " TO5");
    gps.switchOff();
    EXPECT_FALSE(track.chainRunning());
    EXPECT_EQ(track.optionsTail(), "   ");
    gps.switchOn();
    EXPECT_TRUE(track.chainRunning());
    EXPECT_EQ(track.optionsTail(), " TO5");
}

TEST_F(TrackFixture, ATornLastLineIsSetAside)
{
    folder.write("Contest.trk", "40.24623,-75.12139,FN20jj,2026-12-14,2254\r\n40.2");
    gps.switchOn();
    position("4024.623");
    track.start();
    track.setEnabled(true);
    EXPECT_EQ(file(), "40.24623,-75.12139,FN20jj,2026-12-14,2254\r\n40.24623,-75.12139,FN20jj,2026-12-14,2254\r\n");
    EXPECT_EQ(folder.read("Contest.trk.torn"), "40.2\r\n");
}

TEST_F(TrackFixture, TheIntervalChainCountsMinutesOfItsTimer)
{
    gps.switchOn();
    position("4024.623");
    track.start();
    track.chooseInterval("2");
    track.setEnabled(true); // a record at once, and the chain starts over
    const auto records = [this] {
        const std::string text = file();
        return std::count(text.begin(), text.end(), '\n');
    };
    // A minute in which the GPS gave a new fix.
    int second = 0;
    const auto minute = [&](int count = 1) {
        for (int i = 0; i < count; ++i) {
            position("4024.623", "2300" + std::to_string(10 + second++));
            timers.advance(60000);
        }
    };
    ASSERT_EQ(records(), 1);
    minute();
    EXPECT_EQ(records(), 1);
    minute();
    EXPECT_EQ(records(), 2);
    minute(4);
    EXPECT_EQ(records(), 4);
    // GPS off stops the chain; on again, it counts from nought.
    gps.switchOff();
    timers.advance(10 * 60000);
    EXPECT_EQ(records(), 4);
    gps.switchOn();
    minute();
    EXPECT_EQ(records(), 4);
    minute();
    EXPECT_EQ(records(), 5);
}
