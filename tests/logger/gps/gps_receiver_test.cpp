// The GPS reading cycle, decoding, grid following, GPS on/off and the clock
// set from GPS time, over a scripted source (the serial line has its own
// test through a pseudo-terminal).
#include "logger/gps/gps_receiver.h"
#include "logger/gps/gps_texts.h"
#include "logger/grid/grid_texts.h"
#include "logger/grid/grid_geometry.h"
#include "tests/support/fake_com_adaptors.h"
#include "tests/support/settings_words.h"
#include "tests/logger/gps/gps_fakes.h"

#include <gtest/gtest.h>

using namespace zentrel;
using gps::GpsRead;

namespace {

struct GpsFixture : ::testing::Test, test::GpsRig {
    void feed(const std::string& bytes)
    {
        source.reads.push_back({GpsRead::Status::Data, bytes, {}});
        gps.readNow();
    }
    gps::GpsWindowTexts shown() const { return gps::gpsWindowTexts(gps); }
    gps::GpsMainTexts mainShown() const { return gps::gpsMainTexts(gps); }
};

} // namespace

TEST_F(GpsFixture, TheSampleShowsEveryValueInTheGpsWindowOnly)
{
    gps.switchOn();
    const double speedBefore = gps.speedMph();
    gps.showSample();
    const auto& w = gps.readings();
    const gps::GpsWindowTexts t = shown();
    EXPECT_EQ(t.time, "22:54:46");
    EXPECT_EQ(t.date, "03/11/01");
    EXPECT_EQ(t.speed, "28.2");
    EXPECT_EQ(t.course, "328");
    EXPECT_EQ(t.satellites, "8");
    EXPECT_EQ(t.altitude, "427");
    EXPECT_EQ(w.grid, "FN20jj");
    EXPECT_TRUE(w.active);
    // The rover stays where it is: no own grid, no position, no speed.
    EXPECT_TRUE(grids.empty());
    EXPECT_EQ(gps.fix().latitudeText, "");
    EXPECT_EQ(gps.fix().longitudeText, "");
    EXPECT_FALSE(gps.position());
    EXPECT_EQ(mainShown().latitude, "");
    EXPECT_EQ(gps.speedMph(), speedBefore);
    EXPECT_TRUE(gps.fix().sample);
    // Right after the window opened, data cannot set the clock.
    EXPECT_FALSE(w.sampleEnabled);
    EXPECT_FALSE(w.syncEnabled);
    // Reads with nothing in them leave the sample's position a sample (it
    // never goes into the tracking file); the receiver's own position is
    // none.
    timers.advance(3 * 2000);
    EXPECT_TRUE(gps.fix().sample);
    // The receiver's first fix is the rover's, even at the sample's spot.
    feed(test::withChecksum("$GPGGA,170834,4024.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,") + "\r\n");
    EXPECT_FALSE(gps.fix().sample);
    EXPECT_EQ(grids, std::vector<std::string>{"FN20jj"});
    EXPECT_EQ(gps.fix().latitudeText, "4024.623");
    EXPECT_EQ(mainShown().latitude, "40.4104");
    EXPECT_EQ(mainShown().longitude, "75.2023");
}

TEST_F(GpsFixture, OnlyAcceptedSentencesChangeAnything)
{
    gps.switchOn();
    const std::string good = test::withChecksum("$GNGGA,170834,4024.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,");
    feed(good + "\r\n");
    ASSERT_EQ(grids, std::vector<std::string>{"FN20jj"});
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"short read", "$GPGGA,1"},
        {"wrong checksum", "$GPGGA,170836,4124.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,*00\r\n"},
        {"void GGA", test::withChecksum("$GPGGA,170838,4124.623,N,07512.139,W,0,00,,,M,,M,,") + "\r\n"},
        {"empty quality", test::withChecksum("$GPGGA,170838,4124.623,N,07512.139,W,,00,,,M,,M,,") + "\r\n"},
        {"latitude 0", test::withChecksum("$GPGGA,170840,0,N,07512.139,W,1,08,1.5,130.2,M,,M,,") + "\r\n"},
        {"empty longitude", test::withChecksum("$GPGGA,170840,4124.623,N,,W,1,08,1.5,130.2,M,,M,,") + "\r\n"},
        {"garbage", std::string(3000, '\xb5') + "\r\n"},
        {"void RMC", test::withChecksum("$GPRMC,225446,V,4124.623,N,07512.139,W,,,110301,,") + "\r\n"},
    };
    for (const auto& c : cases) {
        feed(c.bytes);
        EXPECT_EQ(grids.size(), 1u) << c.what;
        EXPECT_EQ(gps.readings().grid, "FN20jj") << c.what;
        EXPECT_EQ(gps.fix().latitudeText, "4024.623") << c.what;
    }
    EXPECT_EQ(shown().time, "UTC Time"); // the void RMC gave no time
    EXPECT_FALSE(gps.fix().time);
    // A rover driving due north keeps its longitude text and still moves.
    feed(test::withChecksum("$GPGGA,170850,4124.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,") + "\r\n");
    EXPECT_EQ(grids, (std::vector<std::string>{"FN20jj", "FN21jj"}));
    // The same position again is no grid change.
    feed(test::withChecksum("$GPGGA,170852,4124.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,") + "\r\n");
    EXPECT_EQ(grids.size(), 2u);
}

TEST_F(GpsFixture, ASentenceCutBetweenReadsIsCompleted)
{
    gps.switchOn();
    const std::string gga = test::withChecksum("$GPGGA,170834,3351.000,S,15112.000,E,1,08,1.5,130.2,M,-34.0,M,,");
    feed(gga.substr(0, 25));
    EXPECT_TRUE(grids.empty());
    feed(gga.substr(25) + "\r\n");
    EXPECT_EQ(grids, std::vector<std::string>{"QF56od"});
    EXPECT_EQ(mainShown().longitude, "-151.2000"); // east, under "Longitude W"
}

// An 8 MB line without an end: neither the shown text nor the half line
// waiting for its end keeps it, and the next sentence is read as usual.
TEST_F(GpsFixture, AnEndlessLineIsNotKept)
{
    gps.switchOn();
    feed("$GPGGA," + std::string(8u << 20, '7'));
    ASSERT_TRUE(gps.readings().raw);
    EXPECT_LE(gps.readings().raw->capacity(), 2 * gps::RawShownBytes);
    const std::string gga = test::withChecksum("$GPGGA,170834,3351.000,S,15112.000,E,1,08,1.5,130.2,M,-34.0,M,,");
    feed("\r\n" + gga + "\r\n");
    EXPECT_EQ(grids, std::vector<std::string>{"QF56od"});
}

TEST_F(GpsFixture, CourseAndBeamHeadingMode)
{
    gps.switchOn();
    struct Case {
        bool beam;
        const char* worked;
        const char* course;
        const char* direction;
    } cases[] = {
        {false, "", "90.0", "90"},
        {true, "FN20jj", "0.0", "360"}, // heading from FN20jj to itself is 0: beam straight ahead
    };
    for (const auto& c : cases) {
        if (c.beam != geometry.directionModeChecked())
            geometry.dirIndClick(true);
        typeWorkedGrid(c.worked);
        feed(test::withChecksum(std::string("$GPRMC,225446,A,4024.623,N,07512.139,W,010.0,") + c.course +
                                ",110301,,") + "\r\n");
        EXPECT_EQ(grid::gridTexts(geometry).direction, c.direction) << c.course;
        EXPECT_EQ(shown().course, std::string(c.course).substr(0, std::string(c.course).find('.')));
    }
    // No course: the label is disabled and reads 0.
    feed(test::withChecksum("$GPRMC,225446,A,4024.623,N,07512.139,W,000.0,,110301,,") + "\r\n");
    EXPECT_FALSE(gps.readings().course);
    EXPECT_EQ(shown().course, "0");
}

TEST_F(GpsFixture, BeamHeadingRelativeToTheCourse)
{
    // heading 90 / course 90 gives 360; heading 10 / course 350 gives 20.
    typeWorkedGrid("FN20");
    gps.switchOn();
    geometry.setCurrentGrid("FN10");
    geometry.workOutPathTo("FN30"); // due east, about 90
    geometry.dirIndClick(true);
    ASSERT_TRUE(geometry.directionModeChecked());
    ASSERT_TRUE(geometry.heading());
    const int heading = *geometry.heading();
    geometry.showCourse(heading);
    EXPECT_EQ(geometry.direction(), 360);
    geometry.showCourse((heading + 340) % 360);
    EXPECT_EQ(geometry.direction(), 20);
}

TEST_F(GpsFixture, SwitchingOnAndOff)
{
    session.setStationField(&formats::StationRecord::grid, "EM12");
    // As an older copy or a hand edit may have written it.
    session.options().load(test::settingsWith({"[GPS On-Off]", "gps on", "[GPS USB Virtual COM port]", "3"}));
    gps::GpsReceiver receiver{host, geometry, source, dialogs, clock, setter, timers};
    receiver.start();
    EXPECT_TRUE(receiver.isOn());
    EXPECT_EQ(gps::gpsMainTexts(receiver).caption, "GPS ON");
    EXPECT_EQ(test::storedUnder(session.options().stored(), "[GPS On-Off]"), "GPS ON");
    EXPECT_TRUE(receiver.readings().readChecked);
    EXPECT_TRUE(geometry.directionModeVisible());
    EXPECT_EQ(source.port, 3);
    EXPECT_TRUE(source.isOpen());
    EXPECT_EQ(gps::gpsWindowTexts(receiver).interfaceText, "Interface is: COM3 4800,n,8,1 (/dev/fake3)");

    receiver.toggle();
    EXPECT_FALSE(receiver.isOn());
    EXPECT_EQ(gps::gpsMainTexts(receiver).caption, "GPS off");
    EXPECT_EQ(test::storedUnder(session.options().stored(), "[GPS On-Off]"), "GPS off");
    EXPECT_FALSE(receiver.readings().readChecked);
    EXPECT_EQ(gps::gpsWindowTexts(receiver).raw, "No data aquired...");
    EXPECT_FALSE(geometry.directionModeVisible());
    EXPECT_EQ(session.ownGrid(), "EM12"); // back to the station's grid
    EXPECT_TRUE(source.isOpen()); // the port stays open
}

TEST_F(GpsFixture, PortChoiceConflictAndLostPort)
{
    session.options().setCwOn(true);
    session.options().setCwPort(4, "");
    gps.switchOn();
    gps.choosePort(4);
    EXPECT_EQ(session.options().gpsComPort(), 4);
    ASSERT_EQ(dialogs.texts(), std::vector<std::string>{"CW and GPS must be on different COM ports."});
    EXPECT_TRUE(source.isOpen()); // a warning only
    dialogs.clear();

    // The receiver unplugged: said once, reading stops, the grid stays.
    source.reads.push_back({GpsRead::Status::NotAvailable, {}, {}});
    gps.readNow();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Error: COM4 not available");
    EXPECT_EQ(dialogs.shown[0].title, " COM4 not open...");
    EXPECT_FALSE(gps.readings().readChecked);
}

// The rig polls its port all the time: GPS is not switched on onto it, and
// says why in the GPS window. The CW keyer may share the GPS's port (reading
// pauses while it keys), so that is a warning; devices are compared, so the
// USB adaptor's own number counts.
TEST_F(GpsFixture, TheRigsPortIsRefusedAndTheKeyersPortWarned)
{
    const test::FakeComAdaptors adaptors;
    const std::string& com6 = adaptors.com6;
    const std::string& com7 = adaptors.com7;
    enum class Outcome { On, Warned, Refused };
    struct Case {
        bool rigOn;
        std::string rigPort;
        int cwPort;         // 0: CW off
        const char* cwUsb;
        Outcome outcome;
    };
    const Case cases[] = {
        {true, com6, 0, "-", Outcome::Refused},
        {false, com6, 0, "-", Outcome::On},
        {true, com7, 0, "-", Outcome::On},
        {true, "localhost:4532", 0, "-", Outcome::On},
        {false, "", 5, "6", Outcome::Warned}, // the keyer on USB adaptor COM6
        {false, "", 5, "7", Outcome::On},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rigPort + " CW " + std::to_string(c.cwPort) + c.cwUsb);
        gps.switchOff();
        gps.choosePort(6);
        source.close();
        dialogs.clear();
        session.options().setRigOn(c.rigOn);
        session.options().setRigPort(c.rigPort);
        session.options().setCwOn(c.cwPort != 0);
        session.options().setCwPort(c.cwPort ? c.cwPort : 1, c.cwUsb);
        int windowsShown = 0;
        const auto shown = QObject::connect(&gps, &gps::GpsReceiver::windowShown, [&] { ++windowsShown; });
        gps.switchOn();
        QObject::disconnect(shown);
        switch (c.outcome) {
        case Outcome::Refused:
            EXPECT_FALSE(gps.isOn());
            EXPECT_FALSE(session.options().gpsOn());
            EXPECT_FALSE(source.isOpen());
            EXPECT_EQ(gps.readings().lastProblem, "The GPS port COM6 (" + com6 + ") is the rig's port (" + com6 +
                                                   "). Choose another GPS port, or switch rig control off first.");
            EXPECT_EQ(windowsShown, 1); // the window where another port is chosen
            break;
        case Outcome::Warned:
            EXPECT_TRUE(gps.isOn());
            EXPECT_TRUE(source.isOpen());
            EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"CW and GPS must be on different COM ports."});
            break;
        case Outcome::On:
            EXPECT_TRUE(gps.isOn());
            EXPECT_TRUE(source.isOpen());
            EXPECT_EQ(gps.readings().lastProblem, "");
            EXPECT_TRUE(dialogs.texts().empty());
            break;
        }
    }

    // Moved onto the rig's port while on: switched off, the reason shown,
    // in the open window rather than a box.
    session.options().setCwOn(false);
    session.options().setRigOn(true);
    session.options().setRigPort(com7);
    gps.switchOn();
    ASSERT_TRUE(gps.isOn());
    gps.setWindowOpen(true);
    dialogs.clear();
    gps.choosePort(7);
    EXPECT_FALSE(gps.isOn());
    EXPECT_FALSE(source.isOpen());
    EXPECT_NE(gps.readings().lastProblem.find("rig's port"), std::string::npos);
    EXPECT_TRUE(dialogs.texts().empty());
}

TEST_F(GpsFixture, ClockSyncTakesMinutesAndSecondsAndSaysWhenRefused)
{
    gps.switchOn();
    const auto rmcAt = [](const char* time) {
        return test::withChecksum(std::string("$GPRMC,") + time + ",A,4024.623,N,07512.139,W,0,0,141226,,") + "\r\n";
    };
    feed(rmcAt("225446")); // first data after opening: no sync
    EXPECT_FALSE(gps.readings().syncEnabled);
    gps.synchronizeClock();
    feed(rmcAt("230001"));
    ASSERT_TRUE(gps.readings().syncEnabled);

    struct Case {
        platform::CivilTime local;
        long shift;
    } cases[] = {
        {{2026, 12, 14, 18, 0, 0}, 1},
        {{2026, 12, 14, 17, 59, 58}, 3},    // across the full hour: three seconds, not 59 minutes
        {{2026, 12, 14, 18, 10, 1}, -600},
    };
    for (const auto& c : cases) {
        clock.local = c.local;
        gps.synchronizeClock();
        ASSERT_FALSE(setter.shifts.empty());
        EXPECT_EQ(setter.shifts.back(), c.shift);
    }
    EXPECT_TRUE(dialogs.shown.empty());
    setter.refuse = "this user may not set the system clock";
    clock.local = {2026, 12, 14, 18, 0, 5};
    gps.synchronizeClock();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("this user may not set the system clock"), std::string::npos);
    EXPECT_NE(dialogs.shown[0].text.find("-4 s"), std::string::npos);
}

TEST_F(GpsFixture, ReadingEveryTwoSecondsAndTheIndicatorGreyAfterData)
{
    const std::string gga = test::withChecksum("$GPGGA,170834,4024.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,");
    gps.switchOn();
    source.reads.push_back({GpsRead::Status::Data, gga.substr(0, 30), {}});
    source.reads.push_back({GpsRead::Status::Data, gga.substr(30) + "\r\n", {}});
    timers.advance(1999);
    EXPECT_EQ(source.reads.size(), 2u); // not yet read
    timers.advance(1);
    EXPECT_EQ(source.reads.size(), 1u);
    EXPECT_TRUE(grids.empty());
    timers.advance(2000);
    EXPECT_EQ(grids, std::vector<std::string>{"FN20jj"});
    // The indicator is red for 200 ms after the data, then grey again.
    EXPECT_TRUE(gps.readings().active);
    timers.advance(199);
    EXPECT_TRUE(gps.readings().active);
    timers.advance(1);
    EXPECT_FALSE(gps.readings().active);

    // Reading switched off: no read however long; GPS off likewise.
    source.reads.push_back({GpsRead::Status::Data, gga + "\r\n", {}});
    gps.setReading(false);
    timers.advance(10000);
    EXPECT_EQ(source.reads.size(), 1u);
    gps.setReading(true);
    timers.advance(2000);
    EXPECT_TRUE(source.reads.empty());
    gps.switchOff();
    source.reads.push_back({GpsRead::Status::Data, gga + "\r\n", {}});
    timers.advance(10000);
    EXPECT_EQ(source.reads.size(), 1u);
}
