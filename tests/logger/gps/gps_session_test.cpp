// The GPS of a logger run without a window: the call-field commands, the
// logger's side of the receiver (settings, own grid, the worked grid from
// the entry line) and the tracking records at a grid change.
#include "logger/gps/gps_session.h"

#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/grid/grid_geometry.h"
#include "tests/logger/gps/gps_fakes.h"
#include "logger/gps/gps_source_choice.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/settings_words.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;
using core::EntryField;
using gps::GpsRead;

namespace {

class GpsSessionTest : public ::testing::Test {
protected:
    GpsSessionTest()
    {
        test::ensureCoreApplication();
        auto scripted = std::make_unique<test::ScriptedGpsSource>();
        source = scripted.get();
        gps = std::make_unique<gps::GpsSession>(session, entry, std::move(scripted),
                                                std::make_unique<test::RecordingClockSetter>(), &timers);
        QObject::connect(&entry, &core::EntryLine::commandRequested,
                         [this](core::CallCommand, const QString& argument) { unclaimed << argument; });
        session.setStationField(&formats::StationRecord::grid, "EM12");
        session.setOwnGrid("EM12", false);
    }

    void call(const std::string& text)
    {
        entry.setField(EntryField::Call, text);
        entry.callKey();
    }
    void position(const std::string& latitude, const std::string& time)
    {
        source->reads.push_back(
            {GpsRead::Status::Data,
             test::withChecksum("$GPGGA," + time + "," + latitude + ",N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,") +
                 "\r\n",
             {}});
        gps->receiver().readNow();
    }

    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    test::ManualTimers timers;
    core::CoreSession session{folder.path(), dialogs, clock, store};
    core::EntryLine entry{session};
    test::ScriptedGpsSource* source = nullptr;
    std::unique_ptr<gps::GpsSession> gps;
    QStringList unclaimed;
};

} // namespace

TEST_F(GpsSessionTest, GpAndToInTheCallFieldSwitchTheGpsAndTracking)
{
    gps->start();
    ASSERT_FALSE(gps->receiver().isOn());

    call("GP");
    EXPECT_TRUE(gps->receiver().isOn());
    EXPECT_TRUE(session.options().gpsOn());
    EXPECT_EQ(entry.fields().call, "");
    call("TO");
    EXPECT_TRUE(gps->tracking().labels().enabled);
    EXPECT_TRUE(gps->tracking().chainRunning());
    call("TO");
    EXPECT_FALSE(gps->tracking().labels().enabled);

    position("4024.623", "170834");
    EXPECT_EQ(session.ownGrid(), "FN20jj");
    call("GP");
    EXPECT_FALSE(gps->receiver().isOn());
    EXPECT_FALSE(session.options().gpsOn());

    // Tracking needs the GPS on.
    call("TO");
    EXPECT_FALSE(gps->tracking().labels().enabled);
    EXPECT_TRUE(unclaimed.isEmpty()) << unclaimed.join(' ').toStdString();
}

TEST_F(GpsSessionTest, TheWorkedGridIsWhatTheEntryLineHolds)
{
    gps->receiver().switchOn();
    entry.setField(EntryField::Grid, "FN31");
    EXPECT_EQ(gps->host().workedGrid(), "FN31");
    // A position aims at the worked grid typed so far.
    position("4024.623", "170834");
    const std::optional<int> heading = session.geometry().heading();
    EXPECT_TRUE(heading);
    entry.setField(EntryField::Grid, "EM12");
    gps->regridFromPosition();
    EXPECT_NE(session.geometry().heading(), heading);
}

TEST_F(GpsSessionTest, EveryNewOwnGridIsATrackingRecord)
{
    folder.write("june.rlg", "ARRL June VHF QSO Party\r\n06/10/26  K1ABC-R  01\r\n");
    session.loadLog("june.rlg");
    clock.local = {2026, 12, 14, 17, 0, 0};
    gps->start();
    gps->receiver().switchOn();
    gps->tracking().setEnabled(true);
    const auto track = [this] { return folder.exists("june.trk") ? folder.read("june.trk") : std::string(); };
    ASSERT_EQ(track(), "0,0,0,0,0\r\n");

    position("4024.623", "170834");
    EXPECT_EQ(session.ownGrid(), "FN20jj");
    EXPECT_EQ(track(), "0,0,0,0,0\r\n40.24623,-75.12139,FN20jj,0,0\r\n");
    // The same grid again is no record; a grid typed by hand is one.
    position("4024.624", "170836");
    EXPECT_EQ(track(), "0,0,0,0,0\r\n40.24623,-75.12139,FN20jj,0,0\r\n");
    session.setOwnGrid("FN31", true);
    EXPECT_TRUE(track().ends_with("FN20jj,0,0\r\n40.24624,-75.12139,FN20jj,0,0\r\n"));
}

// The GPS source is kept in the logging folder's settings. A folder whose
// settings do not have it yet takes the choice an older version kept on
// this computer; a folder that has one keeps it.
TEST(GpsSourceSetting, KeptInTheFolderAndTakenOnceFromTheOlderPerUserChoice)
{
    test::ensureCoreApplication();
    struct Case {
        std::vector<std::string> fileLines; // tag and value lines in the folder's settings
        const char* oldSource;              // in the per-user store; nullptr: none
        const char* source;                 // then in the settings
        const char* address;
        gps::GpsSourceKind kind;
    };
    const Case cases[] = {
        {{}, "gpsd", "gpsd", "10.0.0.2:2948", gps::GpsSourceKind::Gpsd},
        {{}, nullptr, "", "", gps::GpsSourceKind::Serial}, // nothing to take: the settings stay as read
        {{"[GPS source serial or gpsd]", "serial"}, "gpsd", "serial", "", gps::GpsSourceKind::Serial},
        {{"[GPS source serial or gpsd]", "GPSD", "[gpsd host:port]", "pi.local:2947"}, nullptr, "GPSD",
         "pi.local:2947", gps::GpsSourceKind::Gpsd},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        test::ScriptedDialogs dialogs;
        test::SettableClock clock;
        test::MemoryUserStore store;
        test::ManualTimers timers;
        if (c.oldSource) {
            store.save("zentrellog", "GPS", "Source", c.oldSource);
            store.save("zentrellog", "GPS", "GpsdAddress", "10.0.0.2:2948");
        }
        core::CoreSession session{folder.path(), dialogs, clock, store};
        session.options().load(test::settingsWith(c.fileLines));
        core::EntryLine entry{session};
        gps::GpsSession gps(session, entry, std::make_unique<test::ScriptedGpsSource>(),
                            std::make_unique<test::RecordingClockSetter>(), &timers);
        SCOPED_TRACE(c.source);
        EXPECT_EQ(gps.sourceChoice().kind(), c.kind);
        const formats::Settings& stored = session.options().stored();
        EXPECT_EQ(test::storedUnder(stored, "[GPS source serial or gpsd]"), c.source);
        EXPECT_EQ(test::storedUnder(stored, "[gpsd host:port]"), c.address);
    }
}

TEST_F(GpsSessionTest, AChosenSourceIsWrittenToTheSettingsNotThePerUserStore)
{
    gps->sourceChoice().choose(gps::GpsSourceKind::Gpsd, "pi.local", gps->receiver());
    EXPECT_TRUE(session.options().gpsFromGpsd());
    EXPECT_EQ(session.options().gpsdAddress(), "pi.local:2947");
    EXPECT_EQ(store.load("zentrellog", "GPS", "Source"), "");
    gps->sourceChoice().choose(gps::GpsSourceKind::Serial, "pi.local", gps->receiver());
    EXPECT_EQ(test::storedUnder(session.options().stored(), "[GPS source serial or gpsd]"), "serial");
}
