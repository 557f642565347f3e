#include "formats/text_file.h"
#include "logger/core/logger_files.h"
#include "logger/core/logger_options.h"
#include "logger/core/station_setup.h"
#include "tests/support/refusing_disk.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/settings_words.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel::core;
using namespace zentrel::formats;
using zentrel::test::ScriptedDialogs;
using zentrel::test::SettableClock;
using zentrel::test::TempFolder;
using zentrel::test::storedUnder;

namespace {

StationRecord goodStation()
{
    StationRecord r = defaultStationRecord();
    r.call = "K1ABC-R";
    return r;
}

TEST(StationSetup, OffsetCheckCorrectsTheStoredOffset)
{
    TempFolder folder;
    SettableClock clock;
    clock.local = {2024, 6, 10, 21, 0, 0};
    clock.utc = {2024, 6, 11, 2, 0, 0};
    ScriptedDialogs dialogs;

    // A new folder: defaults, and the offset the clock shows, without a word.
    StationRecord fresh = loadStation(folder.path(), clock, dialogs);
    EXPECT_TRUE(folder.exists("RName.dat"));
    EXPECT_EQ(fresh.call, "urCall-R");
    EXPECT_EQ(fresh.utcOffset, "5");
    EXPECT_TRUE(dialogs.shown.empty());

    StationRecord stored = goodStation();
    stored.utcOffset = "4";
    ASSERT_TRUE(saveStationFile(folder / "RName.dat", stored));
    StationRecord loaded = loadStation(folder.path(), clock, dialogs);
    EXPECT_EQ(loaded.utcOffset, "5");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Check UTC offset");
    EXPECT_EQ(dialogs.shown[0].text,
              "The UTC offset in your ini file [ 4 hrs ] is different from\n"
              "the correct UTC Offset [ 5 hrs ]. The offset was changed\n"
              "to [ 5 hrs ]. Verify that this is correct before logging.");

    dialogs.clear();
    stored.utcOffset = "5";
    ASSERT_TRUE(saveStationFile(folder / "RName.dat", stored));
    loadStation(folder.path(), clock, dialogs);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(StationSetup, ContinueChecksInOrder)
{
    TempFolder folder;
    struct Case {
        const char* what;
        void (*edit)(StationRecord&, const std::string& folder);
        const char* message; // empty: accepted
    } cases[] = {
        {"default call", [](StationRecord& r, const std::string&) { r.call = "urCall-R"; },
         "Enter Call, Section, Grid etc. !"},
        {"plain urcall", [](StationRecord& r, const std::string&) { r.call = "urcall"; },
         "Enter Call, Section, Grid etc. !"},
        {"no grid", [](StationRecord& r, const std::string&) { r.grid.clear(); },
         "Enter Call, Section, Grid etc. !"},
        {"unlimited in a club",
         [](StationRecord& r, const std::string&) {
             r.category = "UNLIMITED ROVER";
             r.club = "Ostley ARC";
         },
         "The UNLIMITED category is not eligible for club competition."},
        {"unlimited, club none",
         [](StationRecord& r, const std::string&) {
             r.category = "UNLIMITED ROVER";
             r.club = "NONE";
         },
         ""},
        {"no offset", [](StationRecord& r, const std::string&) { r.utcOffset = " "; },
         "Check/Change the UTC Hour Offset !"},
        {"backup is the logging folder", [](StationRecord& r, const std::string& f) { r.backupPath = f; },
         "Cannot save the backup file to the logging folder!"},
        {"backup is the logging folder with separator",
         [](StationRecord& r, const std::string& f) { r.backupPath = f + "/"; },
         "Cannot save the backup file to the logging folder!"},
        {"all well", [](StationRecord&, const std::string&) {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        StationRecord r = goodStation();
        c.edit(r, folder.path().string());
        std::filesystem::remove(folder / "RName.dat");
        const auto result = continueSetup(r, folder.path(), dialogs);
        if (*c.message) {
            EXPECT_EQ(result, ContinueResult::Refused);
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].text, c.message);
            EXPECT_FALSE(folder.exists("RName.dat"));
        } else {
            EXPECT_EQ(result, ContinueResult::Accepted);
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_TRUE(folder.exists("RName.dat"));
        }
    }
}

TEST(StationSetup, BackupInLoggingFolderIsResetToOff)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    StationRecord r = goodStation();
    r.backupPath = folder.path().string();
    EXPECT_EQ(continueSetup(r, folder.path(), dialogs), ContinueResult::Refused);
    EXPECT_EQ(r.backupPath, "OFF");
}

TEST(StationSetup, AFullDiskAtStartStillLetsTheOperatorOnToTheLog)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    StationRecord r = goodStation();
    zentrel::test::RefusingDisk full(ENOSPC);
    const zentrel::formats::InstalledFileSystem installed(&full);
    EXPECT_EQ(continueSetup(r, folder.path(), dialogs), ContinueResult::Accepted);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Station file not saved");
    EXPECT_NE(dialogs.shown[0].text.find("RName.dat could not be written"), std::string::npos);
    EXPECT_TRUE(isMissingOrEmpty(folder / "RName.dat"));
}

TEST(StationSetup, UnwritableBackupPathIsRefusedWithDiskError)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    StationRecord r = goodStation();
    r.backupPath = "/nonexistent-drive/log";
    EXPECT_EQ(continueSetup(r, folder.path(), dialogs), ContinueResult::Refused);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Disk error!");
    EXPECT_EQ(dialogs.shown[0].text, "Insert the USB stick for /nonexistent-drive/log\n\n"
                                     "or make sure the path is correct.\n\n"
                                     "If not saving a back-up, select OFF.");
    EXPECT_EQ(dialogs.beeps, 1);

    // A writable folder passes and gets the probe file.
    TempFolder usb;
    dialogs.clear();
    r.backupPath = usb.path().string();
    EXPECT_EQ(continueSetup(r, folder.path(), dialogs), ContinueResult::Accepted);
    EXPECT_TRUE(usb.exists("Test.fle"));
}

TEST(StationSetup, FieldConversions)
{
    EXPECT_EQ(normaliseCallText("k1abc/r"), "K1ABC-R");
    EXPECT_EQ(normaliseCallText("W1/K1ABC"), "W1/K1ABC"); // a slash before the fourth character stays
    EXPECT_EQ(displayClub("Fenmoor VHF Radio Club, Inc."), "Fenmoor VHF Radio Club");
    EXPECT_EQ(displayPower(""), "HIGH");
    EXPECT_EQ(offsetValue(" -5"), -5);
    EXPECT_EQ(offsetValue("x"), 0);
}

TEST(LoggerFiles, LegacySettingsAreImportedOnceAndTheOldFileRemoved)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    folder.write("zentrel32.ini", "\"zero\",\"CW\",\"GPS COM3\"\r\n\"DVK\"\r\n");
    ensureDataFiles(folder.path());
    const Settings s = loadLoggerSettings(folder.path(), dialogs);
    EXPECT_EQ(storedUnder(s, "[Use CW]"), "CW");
    EXPECT_EQ(storedUnder(s, "[GPS is on COM]"), "GPS COM3");
    EXPECT_EQ(storedUnder(s, "[Use DVK]"), "DVK");
    EXPECT_EQ(storedUnder(s, "[Type of delimited key]"), "comma");
    EXPECT_FALSE(folder.exists("zentrel32.ini"));
    EXPECT_NE(folder.read("ZentrelControl.ini").find("[Use CW]\r\nCW\r\n"), std::string::npos);
    for (const char* name : {"GRAVLIN.DAT", "CKLIST.DAT", "CK2LIST.DAT", "syllabls.ini", "XTALX.DAT"})
        EXPECT_TRUE(folder.exists(name)) << name;
}

TEST(LoggerFiles, EmptySettingsFileIsWrittenWithDefaults)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    folder.write("ZentrelControl.ini", "");
    ensureDataFiles(folder.path()); // makes an empty zentrel32.ini: nothing to import
    const Settings s = loadLoggerSettings(folder.path(), dialogs);
    EXPECT_EQ(s, [] {
        Settings d = LoggerOptions::defaults();
        LoggerOptions::applyReadRules(d);
        return d;
    }());
    EXPECT_EQ(folder.read("ZentrelControl.ini"), joinCrLf(LoggerOptions::fileLines(LoggerOptions::defaults())));
    EXPECT_TRUE(folder.exists("zentrel32.ini"));
}

TEST(LoggerFiles, SettingsFileFoundWithoutRegardToCase)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    folder.write("zentrelcontrol.INI", "[USE CW]\r\nCW\r\n");
    const Settings s = loadLoggerSettings(folder.path(), dialogs);
    EXPECT_EQ(storedUnder(s, "[Use CW]"), "CW");
    EXPECT_FALSE(folder.exists("ZentrelControl.ini"));
}

} // namespace
