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
    ASSERT_EQ(f.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.dialogs.shown[0].kind, "input");
    EXPECT_EQ(f.dialogs.shown[0].text,
              "Enter filename, with or without the extension .ADI\n  Or, hit <Enter> for the default filename below.");
    EXPECT_EQ(f.dialogs.shown[0].title, " Export ADIF file");
    EXPECT_EQ(result.path, f.folder / "ADIF_EXPORT.ADI");
    EXPECT_EQ(f.folder.read("ADIF_EXPORT.ADI"), test::readFileBytes(test::testData("adif_export.ADI")));
    // The station-call box is offered unticked (the home call) until the
    // operator ticks it.
    EXPECT_EQ(f.dialogs.shown[0].checkText,
              "STATION_CALLSIGN as logged, K1ABC (unticked: K1ABC, the call a rover's LoTW certificate usually holds)");
    EXPECT_FALSE(f.dialogs.shown[0].checkShown);
    // Then the summary: what went out and what was left out.
    ASSERT_EQ(f.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.dialogs.shown[1].title, " ADIF export");
    EXPECT_EQ(f.dialogs.shown[1].icon, platform::Icon::Warning);
    EXPECT_EQ(f.dialogs.shown[1].text.substr(0, 50), "8 QSOs written to ADIF_EXPORT.ADI, STATION_CALLSIG");
    EXPECT_NE(f.dialogs.shown[1].text.find("\n1 QSO on Laser left out"), std::string::npos);
    EXPECT_NE(f.dialogs.shown[1].text.find("\n1 QSO with mode \"DG\" left out"), std::string::npos);
}

TEST(AdifExportFile, StationCallBoxIsRememberedAndChoosesTheCall)
{
    LoggedFolder f;
    const AdifExportSource rover = reports::adifSourceOf(f.log, "K1ABC-R");
    f.dialogs.inputs.push_back("rover");
    f.dialogs.checks.push_back(true);
    ASSERT_EQ(reports::writeAdif(f.folder.path(), rover, f.clock, f.dialogs, f.store).outcome, Outcome::Written);
    EXPECT_EQ(f.dialogs.shown[0].checkText, "STATION_CALLSIGN as logged, K1ABC/R (unticked: K1ABC, the call a "
                                            "rover's LoTW certificate usually holds)");
    EXPECT_NE(f.folder.read("ROVER.ADI").find("<station_callsign:7>K1ABC/R <operator:7>K1ABC/R "), std::string::npos);

    // Shown ticked next time; a cancel leaves the choice alone; unticking
    // gives the home call again, with the call as logged as OPERATOR.
    f.dialogs.clear();
    f.dialogs.inputs.push_back(std::nullopt);
    f.dialogs.checks.push_back(false);
    reports::writeAdif(f.folder.path(), rover, f.clock, f.dialogs, f.store);
    EXPECT_TRUE(f.dialogs.shown[0].checkShown);
    EXPECT_EQ(reports::adifStationCallRemembered(f.store), reports::AdifStationCall::AsLogged);
    f.dialogs.inputs.push_back("home");
    f.dialogs.checks.push_back(false);
    reports::writeAdif(f.folder.path(), rover, f.clock, f.dialogs, f.store);
    EXPECT_EQ(reports::adifStationCallRemembered(f.store), reports::AdifStationCall::Home);
    EXPECT_NE(f.folder.read("HOME.ADI").find("<station_callsign:5>K1ABC <operator:7>K1ABC/R "), std::string::npos);
}

TEST(AdifExportFile, HomeCallOfTheStationCall)
{
    const std::pair<std::string, std::string> cases[] = {
        {"K1ABC-R", "K1ABC"}, {"K1ABC/R", "K1ABC"}, {"K1ABC", "K1ABC"}, {"k1abc-r", "k1abc"},
        {"VE3ABC-R", "VE3ABC"}, {"W9ROV-M", "W9ROV/M"},
    };
    for (const auto& [call, home] : cases)
        EXPECT_EQ(reports::homeCall(call), home) << call;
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

TEST(AdifExportFile, AFolderInTheNameIsHonouredAndAFolderThatIsNotThereIsSaid)
{
    TempFolder outer;
    const std::filesystem::path logging = outer / "logs";
    const std::filesystem::path stick = outer / "stick";
    std::filesystem::create_directories(logging / "sub");
    std::filesystem::create_directories(stick);
    struct Case {
        std::string answer;
        std::filesystem::path written; // empty: refused
        const char* said;              // the refusal's text, or its start
    };
    const Case cases[] = {
        {"sub/contest", logging / "sub" / "CONTEST.ADI", nullptr},
        {"../escape", outer / "ESCAPE.ADI", nullptr},
        {(stick / "june").string(), stick / "JUNE.ADI", nullptr},
        {(stick / "june.adi").string(), stick / "JUNE.ADI", nullptr},
        {(outer / "gone" / "june").string(), {}, reports::adif_text::NoSuchFolderPrefix},
        {"..", {}, reports::adif_text::NameOnly},
        {"sub/", {}, reports::adif_text::NameOnly},
        {"..\\contest", {}, reports::adif_text::NameOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedDialogs dialogs;
        SettableClock clock;
        test::MemoryUserStore store;
        dialogs.inputs.push_back(c.answer);
        const AdifExportResult result = reports::writeAdif(logging, AdifExportSource{}, clock, dialogs, store);
        if (!c.written.empty()) {
            EXPECT_EQ(result.outcome, Outcome::Written);
            EXPECT_TRUE(std::filesystem::exists(c.written));
            std::filesystem::remove(c.written);
            continue;
        }
        EXPECT_EQ(result.outcome, Outcome::Refused);
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_TRUE(dialogs.shown[1].text.starts_with(c.said)) << dialogs.shown[1].text;
        EXPECT_EQ(dialogs.shown[1].title, " Export ADIF file");
    }
    // Nothing was left anywhere else.
    EXPECT_TRUE(std::filesystem::is_empty(logging / "sub"));
    EXPECT_TRUE(std::filesystem::is_empty(stick));
    EXPECT_FALSE(outer.exists("gone"));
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
}

} // namespace
