// Every file the programs read at start or from a menu, replaced by hostile
// input: random bytes, NUL bytes, a 50 MB line without an end, a folder, a
// file that cannot be opened (a link to itself: even root cannot open it)
// and a named pipe (which blocks whoever opens it for reading until a
// writer comes). Each reader must come back, with a message or with what
// it could read, and must not rewrite the file the user wrote from what it
// read of it. Then every writer on a full disk and in a read-only folder:
// it says it failed and leaves the file as it was.

#include "formats/field_caps.h"
#include "formats/file_system.h"
#include "formats/good_calls_file.h"
#include "formats/settings_file.h"
#include "formats/station_file.h"
#include "formats/text_file.h"
#include "horalix/hour_shift.h"
#include "logger/core/core_session.h"
#include "logger/core/log_book.h"
#include "logger/core/logger_files.h"
#include "logger/core/logger_options.h"
#include "logger/core/station_setup.h"
#include "logger/grid/six_digit_file.h"
#include "logger/transverter/transverter_table.h"
#include "logger/reports/adif_export.h"
#include "logger/reports/beacon_list.h"
#include "logger/reports/entry_check.h"
#include "logger/reports/master_lookup.h"
#include "tarnwick/master_update.h"
#include "tests/logger/core/qso_fixture.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/hostile_files.h"
#include "tests/support/refusing_disk.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#include <sys/stat.h>

using namespace zentrel;
namespace fs = std::filesystem;

namespace {

using test::AllHostile;
using test::Hostile;
using test::fingerprint;
using test::makeHostile;

struct Reader {
    const char* name;
    const char* file;                 // the file it reads, in the logging folder
    std::function<void(const fs::path& folder)> read;
    bool setsTornLinesAside = false; // may move damaged lines out (the log)
};

const std::string Qso = test::qsoLine({});

std::vector<Reader> readers()
{
    return {
        {"settings at start", "ZentrelControl.ini",
         [](const fs::path& folder) {
             test::ScriptedDialogs dialogs;
             static_cast<void>(core::loadLoggerSettings(folder, dialogs));
         }},
        {"station file at start", "RName.dat",
         [](const fs::path& folder) {
             test::ScriptedDialogs dialogs;
             test::SettableClock clock;
             const formats::StationRecord station = core::loadStation(folder, clock, dialogs);
             for (const auto& f : formats::stationFileFields())
                 EXPECT_LE((station.*f.field).size(), f.cap);
         }},
        {"check lists at start", "CKLIST.DAT",
         [](const fs::path& folder) {
             test::ScriptedDialogs dialogs;
             test::SettableClock clock;
             test::MemoryUserStore store;
             core::CoreSession session(folder, dialogs, clock, store);
             session.loadSettings();
         }},
        {"good-calls file", "GRAVLIN.DAT",
         [](const fs::path& folder) { static_cast<void>(formats::readGoodCallsFile(folder / "GRAVLIN.DAT")); }},
        {"transverter file", "XTALX.DAT",
         [](const fs::path& folder) {
             transverter::TransverterTable table;
             static_cast<void>(table.load(folder));
         }},
        {"beacon file", "Beacon.dat", [](const fs::path& folder) { static_cast<void>(reports::beaconList(folder)); }},
        {"six-digit grid file", "sixdigit.dat",
         [](const fs::path& folder) { static_cast<void>(grid::storedSixDigitGrid(folder, "K1ABC")); }},
        {"master ADIF file", "vhf4k.adi",
         [](const fs::path& folder) {
             test::ScriptedDialogs dialogs;
             reports::MasterLookup lookup(folder, dialogs);
             static_cast<void>(lookup.find("vhf4k.adi", "K1ABC"));
         }},
        {"Cabrillo check", "K1ABC.log",
         [](const fs::path& folder) {
             const reports::EntryCheck check = reports::checkEntryFile(folder / "K1ABC.log");
             if (!check.readable) {
                 EXPECT_FALSE(check.error.empty());
             }
         }},
        {"master update from a Cabrillo file", "K1ABC.log",
         [](const fs::path& folder) {
             static_cast<void>(tarnwick::updateMasterFile(folder / "K1ABC.log", folder / "good.adi", {}));
         }},
        {"hour editor", "june.rlg",
         [](const fs::path& folder) {
             horalix::HourEditor editor;
             static_cast<void>(editor.load(folder / "june.rlg"));
         }},
        {"log file", "june.rlg",
         [](const fs::path& folder) {
             test::ScriptedDialogs dialogs;
             core::LogBook book(folder, dialogs);
             const auto result = book.loadFile("june.rlg", false);
             if (result.outcome != core::LogBook::LoadResult::Outcome::Loaded) {
                 EXPECT_FALSE(dialogs.shown.empty()) << "a log that did not load is not told";
             }
             // Whatever was kept can be added to or is refused with words.
             if (result.outcome == core::LogBook::LoadResult::Outcome::Loaded) {
                 const auto saved = book.appendQso(
                     {"144", "CW", "06/10/24", "1200", "W1AW", "FN20", "", "FN31", "", "1"}, "K1ROV", "OFF");
                 if (!saved.saved) {
                     EXPECT_NE(saved.refusal, core::SaveRefusal::None);
                     EXPECT_FALSE(saved.why.empty());
                 }
             }
         },
         true},
    };
}

TEST(HostileFiles, EveryReaderComesBackAndLeavesTheFileAsTheUserWroteIt)
{
    for (const Reader& reader : readers()) {
        for (const auto& [kind, kindName] : AllHostile) {
            SCOPED_TRACE(std::string(reader.name) + " reading " + kindName);
            test::TempFolder folder;
            // The master update's own master file is sound.
            folder.write("good.adi", "ADIF master\r\n<EOH>\r\n");
            const fs::path file = folder / reader.file;
            makeHostile(file, kind);
            const std::string before = fingerprint(file);
            reader.read(folder.path());
            const std::string after = fingerprint(file);
            const bool regular = kind == Hostile::RandomBytes || kind == Hostile::NulBytes || kind == Hostile::HugeLine;
            if (!(reader.setsTornLinesAside && regular)) {
                EXPECT_EQ(after, before);
            } else if (after != before) {
                // What was taken out of the log is kept beside it.
                EXPECT_TRUE(folder.exists(std::string(reader.file) + ".torn"));
            }
        }
    }
}

// --- writing on a full disk or in a read-only folder -----------------------------

struct Writer {
    const char* name;
    const char* file; // the file it replaces or appends to, made first
    std::function<bool(const fs::path& folder)> write; // true when it reported success
};

// The log is loaded before the disk fills up.
void loadOnSoundDisk(core::LogBook& book)
{
    formats::InstalledFileSystem posix(nullptr);
    book.loadFile("june.rlg", false);
}

std::vector<Writer> writers()
{
    return {
        {"settings file", "ZentrelControl.ini",
         [](const fs::path& folder) {
             return static_cast<bool>(
                 core::LoggerOptions::writeFile(folder / "ZentrelControl.ini", core::LoggerOptions::defaults()));
         }},
        {"station file", "RName.dat",
         [](const fs::path& folder) {
             return static_cast<bool>(formats::saveStationFile(folder / "RName.dat", formats::defaultStationRecord()));
         }},
        {"QSO save", "june.rlg",
         [](const fs::path& folder) {
             test::ScriptedDialogs dialogs;
             core::LogBook book(folder, dialogs);
             loadOnSoundDisk(book);
             const auto saved =
                 book.appendQso({"432", "CW", "06/10/24", "1300", "W4ZZ", "FN20", "", "EM79", "", "1"}, "K1ROV", "OFF");
             if (!saved.saved) {
                 EXPECT_EQ(saved.refusal, core::SaveRefusal::WriteFailed);
             }
             return saved.saved;
         }},
        {"whole-log rewrite", "june.rlg",
         [](const fs::path& folder) {
             test::ScriptedDialogs dialogs;
             core::LogBook book(folder, dialogs);
             loadOnSoundDisk(book);
             std::vector<std::string> lines = book.lines();
             lines.pop_back();
             return book.replaceLines(lines);
         }},
        {"ADIF export", "JUNE.ADI",
         [](const fs::path& folder) {
             static const std::vector<std::string> lines = test::logOf({{}});
             reports::AdifExportSource source;
             source.logFileName = "june.rlg";
             source.logLines = lines;
             test::SettableClock clock;
             return static_cast<bool>(reports::writeAdifExport(folder, "june", source, clock));
         }},
        {"hour shift", "june.rlg",
         [](const fs::path& folder) {
             horalix::HourEditor editor;
             {
                 formats::InstalledFileSystem posix(nullptr);
                 EXPECT_TRUE(editor.load(folder / "june.rlg"));
             }
             return static_cast<bool>(editor.change(1));
         }},
    };
}

TEST(HostileFiles, WritersOnAFullDiskOrInAReadOnlyFolderSayTheyFailedAndChangeNothing)
{
    for (const int error : {ENOSPC, EROFS}) {
        for (const Writer& writer : writers()) {
            SCOPED_TRACE(std::string(writer.name) + (error == ENOSPC ? " on a full disk" : " in a read-only folder"));
            test::TempFolder folder;
            const std::string before = formats::joinCrLf(test::logOf({{}}));
            folder.write(writer.file, before);
            folder.write("june.rlg", before);
            test::RefusingDisk disk(error);
            bool reported;
            {
                formats::InstalledFileSystem installed(&disk);
                reported = writer.write(folder.path());
            }
            EXPECT_FALSE(reported);
            EXPECT_EQ(folder.read(writer.file), before);
            for (const auto& entry : fs::directory_iterator(folder.path()))
                EXPECT_FALSE(entry.path().filename().string().ends_with(".zentrel-tmp")) << entry.path();
        }
    }
}

} // namespace
