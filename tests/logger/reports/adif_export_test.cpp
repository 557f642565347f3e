#include "logger/reports/adif_export.h"

#include "formats/text_file.h"
#include "logger/core/log_book.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zentrel;
using reports::AdifExportResult;
using reports::AdifExportSource;
using test::ScriptedDialogs;
using test::SettableClock;
using test::TempFolder;
using Outcome = AdifExportResult::Outcome;

namespace {

// The logging folder of one test: the fixture log loaded as the logger
// loads it.
struct LoggedFolder {
    TempFolder folder;
    ScriptedDialogs dialogs;
    SettableClock clock;
    test::MemoryUserStore store;
    core::LogBook log{folder.path(), dialogs};

    LoggedFolder()
    {
        folder.write("adif_export.rlg", test::readFileBytes(test::testData("adif_export.rlg")));
        log.loadFile("adif_export.rlg", false);
        dialogs.clear();
    }
    AdifExportSource source() const { return reports::adifSourceOf(log, "K1ABC"); }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(AdifExportFile, MenuWritesTheLogUnderTheDefaultName)
{
    LoggedFolder f;
    const AdifExportResult result = reports::writeAdif(f.folder.path(), f.source(), f.clock, f.dialogs, f.store);

    ASSERT_EQ(result.outcome, Outcome::Written);
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].kind, "input");
    EXPECT_EQ(f.dialogs.shown[0].text,
              "Enter filename, with or without the extension .ADI\n  Or, hit <Enter> for the default filename below.");
    EXPECT_EQ(f.dialogs.shown[0].title, " Export ADIF file");
    EXPECT_EQ(result.path, f.folder / "ADIF_EXPORT.ADI");
    EXPECT_EQ(f.folder.read("ADIF_EXPORT.ADI"), test::readFileBytes(test::testData("adif_export.ADI")));
    // The rover-fields box is offered unticked until the operator ticks it.
    EXPECT_EQ(f.dialogs.shown[0].checkText, reports::adif_text::RoverFieldsCheck);
    EXPECT_FALSE(f.dialogs.shown[0].checkShown);
}

TEST(AdifExportFile, RoverFieldsBoxIsRememberedAndAddsTheFields)
{
    LoggedFolder f;
    f.dialogs.inputs.push_back("rover");
    f.dialogs.checks.push_back(true);
    ASSERT_EQ(reports::writeAdif(f.folder.path(), f.source(), f.clock, f.dialogs, f.store).outcome,
              Outcome::Written);
    const std::string rover = f.folder.read("ROVER.ADI");
    EXPECT_NE(rover.find("<call:5>K2XYZ <qso_date:8:d>20240610 <time_on:4>1405 <freq:3>144 <mode:3>SSB "
                         "<gridsquare:6>FN31pr <band:2>2m <my_gridsquare:6>FN20jk <station_callsign:5>K1ABC "
                         "<contest_id:12>ARRL-VHF-JUN <eor>\r\n"),
              std::string::npos)
        << rover;

    // Shown ticked next time; a cancel leaves the choice alone; unticking
    // gives the plain export again.
    f.dialogs.clear();
    f.dialogs.inputs.push_back(std::nullopt);
    f.dialogs.checks.push_back(false);
    reports::writeAdif(f.folder.path(), f.source(), f.clock, f.dialogs, f.store);
    EXPECT_TRUE(f.dialogs.shown[0].checkShown);
    EXPECT_TRUE(reports::adifRoverFieldsRemembered(f.store));
    f.dialogs.inputs.push_back("plain");
    f.dialogs.checks.push_back(false);
    reports::writeAdif(f.folder.path(), f.source(), f.clock, f.dialogs, f.store);
    EXPECT_FALSE(reports::adifRoverFieldsRemembered(f.store));
    EXPECT_EQ(f.folder.read("PLAIN.ADI"), test::readFileBytes(test::testData("adif_export.ADI")));
}

TEST(AdifExportFile, AnswersNameTheFileInCapitals)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"contest.adi", "CONTEST.ADI"}, {"contest", "CONTEST.ADI"},     {"  Contest  ", "CONTEST.ADI"},
        {"June.Adi", "JUNE.ADI"},       {"june.txt", "JUNE.TXT.ADI"},   {"a", "A.ADI"},
    };
    for (const auto& [answer, file] : cases) {
        LoggedFolder f;
        f.dialogs.inputs.push_back(answer);
        const AdifExportResult result = reports::writeAdif(f.folder.path(), f.source(), f.clock, f.dialogs, f.store);
        EXPECT_EQ(result.outcome, Outcome::Written) << answer;
        EXPECT_EQ(f.files(), (std::vector<std::string>{file, "adif_export.rlg"})) << answer;
    }
}

TEST(AdifExportFile, ReplacesAFileOfTheSameNameInAnyCase)
{
    LoggedFolder f;
    f.folder.write("contest.adi", "an older export");
    f.dialogs.inputs.push_back("CONTEST");
    reports::writeAdif(f.folder.path(), f.source(), f.clock, f.dialogs, f.store);
    EXPECT_EQ(f.files(), (std::vector<std::string>{"adif_export.rlg", "contest.adi"}));
    EXPECT_EQ(f.folder.read("contest.adi"), test::readFileBytes(test::testData("adif_export.ADI")));
}

TEST(AdifExportFile, CancelOrEmptyAnswerWritesNothing)
{
    for (const std::optional<std::string>& answer : {std::optional<std::string>(), std::optional<std::string>("   ")}) {
        LoggedFolder f;
        f.dialogs.inputs.push_back(answer);
        EXPECT_EQ(reports::writeAdif(f.folder.path(), f.source(), f.clock, f.dialogs, f.store).outcome,
                  Outcome::Cancelled);
        EXPECT_EQ(f.dialogs.shown.size(), 1u);
        EXPECT_EQ(f.files(), std::vector<std::string>{"adif_export.rlg"});
    }
}

TEST(AdifExportFile, NameThatLeavesTheFolderIsRefused)
{
    for (const std::string answer : {"../escape", "sub/contest", "..\\contest", "..", "/tmp/contest"}) {
        TempFolder outer;
        const std::filesystem::path logging = outer / "logs";
        std::filesystem::create_directories(logging / "sub");
        ScriptedDialogs dialogs;
        SettableClock clock;
        test::MemoryUserStore store;
        dialogs.inputs.push_back(answer);
        const AdifExportResult result = reports::writeAdif(logging, AdifExportSource{}, clock, dialogs, store);

        EXPECT_EQ(result.outcome, Outcome::Refused) << answer;
        ASSERT_EQ(dialogs.shown.size(), 2u) << answer;
        EXPECT_EQ(dialogs.shown[1].text, reports::adif_text::NameOnly);
        EXPECT_EQ(dialogs.shown[1].title, " Export ADIF file");
        EXPECT_TRUE(std::filesystem::is_empty(logging / "sub")) << answer;
        EXPECT_FALSE(outer.exists("ESCAPE.ADI")) << answer;
    }
}

TEST(AdifExportFile, FailedWriteIsToldAndNotReportedAsWritten)
{
    LoggedFolder f;
    // A folder where the file should go: the rename over it fails.
    std::filesystem::create_directory(f.folder / "CONTEST.ADI");
    std::filesystem::create_directory(f.folder / "CONTEST.ADI" / "keep");
    f.dialogs.inputs.push_back("contest");
    const AdifExportResult result = reports::writeAdif(f.folder.path(), f.source(), f.clock, f.dialogs, f.store);

    EXPECT_EQ(result.outcome, Outcome::Failed);
    ASSERT_EQ(f.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.dialogs.shown[1].text.rfind("The ADIF file could not be written: ", 0), 0u) << f.dialogs.shown[1].text;
    EXPECT_EQ(f.dialogs.shown[1].icon, platform::Icon::Critical);
    EXPECT_EQ(f.files(), (std::vector<std::string>{"CONTEST.ADI", "adif_export.rlg"}));
}

TEST(AdifExportFile, CommandLineNameOrDefault)
{
    LoggedFolder f;
    EXPECT_EQ(reports::defaultAdifName(f.log.logFileName()), "adif_export");
    EXPECT_EQ(reports::defaultAdifName("June.RLG"), "june");
    EXPECT_EQ(reports::defaultAdifName(""), "");

    const AdifExportResult result = reports::writeAdifExport(f.folder.path(), "out", f.source(), f.clock);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.path, f.folder / "OUT.ADI");
    EXPECT_EQ(f.folder.read("OUT.ADI"), test::readFileBytes(test::testData("adif_export.ADI")));
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(reports::writeAdifExport(f.folder.path(), "../out", f.source(), f.clock).outcome, Outcome::Refused);
}

} // namespace
