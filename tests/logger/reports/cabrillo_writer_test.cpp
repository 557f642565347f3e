#include "logger/reports/cabrillo_writer.h"

#include "formats/station_file.h"
#include "logger/core/log_book.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/station_records.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

using namespace zentrel;
using namespace zentrel::reports;
using formats::StationRecord;
using test::reportStation;
using test::ScriptedDialogs;
using test::TempFolder;

namespace {

// The fixture log loaded the way the logger loads it.
struct LoadedLog {
    TempFolder folder;
    ScriptedDialogs dialogs;
    core::LogBook book{folder.path(), dialogs};

    explicit LoadedLog(const std::string& fixture)
    {
        folder.write("contest.rlg", test::readFileBytes(test::testData(fixture)));
        const auto loaded = book.loadFile("contest.rlg", false);
        EXPECT_EQ(loaded.outcome, core::LogBook::LoadResult::Outcome::Loaded);
    }
};

const CabrilloChoices Legacy{std::nullopt, formats::CabrilloLayout::Legacy};

// Each fixture log in both layouts: Cabrillo 3.0 as written now, and the
// older layout byte for byte as it always was.
TEST(CabrilloWriter, JuneContestMatchesTheHandWrittenFiles)
{
    for (const auto& [choices, golden] : {std::pair{CabrilloChoices{}, "cabrillo_june.log"},
                                          std::pair{Legacy, "cabrillo_june_legacy.log"}}) {
        LoadedLog log("cabrillo_june.rlg");
        StationRecord s = reportStation({"K1ABC-R", "LIMITED ROVER"});
        const CabrilloResult result = writeCabrillo(log.book, s, log.dialogs, choices);
        ASSERT_TRUE(result);
        EXPECT_EQ(result.file, log.folder / "K1ABC-R.log");
        EXPECT_EQ(log.folder.read("K1ABC-R.log"), test::readFileBytes(test::testData(golden))) << golden;
        EXPECT_TRUE(log.dialogs.shown.empty()) << golden; // a category that names the rover class is not asked
        EXPECT_EQ(s.category, "LIMITED ROVER") << golden; // the stored word stays
    }
}

TEST(CabrilloWriter, SprintMatchesTheHandWrittenFiles)
{
    auto station = [] {
        StationRecord s = reportStation({"W9ROV-R", "ROVER"});
        s.name = "Bob Driver";
        s.address = "22 Lake Rd";
        s.city = "Madison, WI 53703";
        s.club = "Badger State Microwave Group";
        s.power = "HIGH";
        s.section = "WI";
        s.operators = "W9ROV N9ABC";
        return s;
    };
    {
        // A classic rover is written ROVER, not asked into another class.
        LoadedLog log("cabrillo_sprint.rlg");
        StationRecord s = station();
        ASSERT_TRUE(writeCabrillo(log.book, s, log.dialogs));
        EXPECT_EQ(log.folder.read("W9ROV-R.log"), test::readFileBytes(test::testData("cabrillo_sprint.log")));
        EXPECT_TRUE(log.dialogs.shown.empty());
        EXPECT_EQ(s.category, "ROVER");
    }
    // The older layout asks, as it did; Cancel is a limited rover.
    LoadedLog log("cabrillo_sprint.rlg");
    StationRecord s = station();
    log.dialogs.inputs.push_back(std::nullopt);
    ASSERT_TRUE(writeCabrillo(log.book, s, log.dialogs, Legacy));
    EXPECT_EQ(log.folder.read("W9ROV-R.log"), test::readFileBytes(test::testData("cabrillo_sprint_legacy.log")));
    ASSERT_EQ(log.dialogs.shown.size(), 1u);
    EXPECT_EQ(log.dialogs.shown[0].kind, "input");
    EXPECT_EQ(log.dialogs.shown[0].text, "Enter your Rover category: 1 for Limited Rover, 2 for Unlimited Rover.");
    EXPECT_EQ(log.dialogs.shown[0].title, "Rover Category...");
    // The answer stays with the station in memory for the next write.
    EXPECT_EQ(s.category, "LIMITED ROVER");
}

TEST(CabrilloWriter, TwoLineLogGivesHeaderAndEnd)
{
    for (const auto& [choices, golden] : {std::pair{CabrilloChoices{}, "cabrillo_two_lines.log"},
                                          std::pair{Legacy, "cabrillo_two_lines_legacy.log"}}) {
        LoadedLog log("cabrillo_two_lines.rlg");
        StationRecord s = reportStation({"K1ABC-R", "UNLIMITED ROVER"});
        s.club = "Mount Greylock Radio Club";
        ASSERT_TRUE(writeCabrillo(log.book, s, log.dialogs, choices));
        EXPECT_EQ(log.folder.read("K1ABC-R.log"), test::readFileBytes(test::testData(golden))) << golden;
    }
}

// The rover question of the 3.0 layout: asked only for a log from several
// grids whose category is no rover's, and answered in 3.0 words.
TEST(CabrilloWriter, EntryCategoriesAnswers)
{
    struct Case {
        std::string stored;
        std::string call;
        std::string operators;
        int grids;
        std::optional<std::string> chosen;
        std::optional<std::string> answer; // nullopt: Cancel
        bool asked;
        std::string station;
        std::string op;
    };
    const Case cases[] = {
        {"ROVER", "K1ABC-R", "", 3, {}, {}, false, "ROVER", "SINGLE-OP"},
        {"UNLIMITED ROVER", "K1ABC-R", "", 3, {}, {}, false, "ROVER-UNLIMITED", "SINGLE-OP"},
        {"FIXED", "K1ABC", "", 1, {}, {}, false, "FIXED", "SINGLE-OP"},
        {"SINGLE-OP ALL HIGH", "K1ABC", "", 1, {}, {}, false, "FIXED", "SINGLE-OP"},
        {"FIXED", "K1ABC-R", "", 2, {}, std::nullopt, true, "ROVER-LIMITED", "SINGLE-OP"},
        {"PORTABLE", "K1ABC-R", "", 2, {}, "2", true, "ROVER-UNLIMITED", "SINGLE-OP"},
        {"PORTABLE", "K1ABC-R", "", 2, {}, "3", false, "PORTABLE", "SINGLE-OP"},
        {"FIXED", "K1ABC-R", "", 2, "PORTABLE", {}, false, "PORTABLE", "SINGLE-OP"},
        {"FIXED", "K1ABC-R", "", 2, "limited", {}, false, "ROVER-LIMITED", "SINGLE-OP"},
        {"CHECKLOG", "K1ABC-R", "", 1, {}, {}, false, "ROVER", "CHECKLOG"},
        {"CHECKLOG", "K1ABC", "", 0, {}, {}, false, "FIXED", "CHECKLOG"},
        {"CHECKLOG", "K1ABC-R", "", 2, {}, "2", true, "ROVER-UNLIMITED", "CHECKLOG"},
        {"ROVER", "K1ABC-R", "K1ABC, W1XYZ", 2, {}, {}, false, "ROVER", "MULTI-OP"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.inputs.push_back(c.answer);
        const EntryCategories got = entryCategories(c.stored, c.call, c.operators, c.grids, c.chosen, dialogs);
        EXPECT_EQ(got.station, c.station) << c.stored << " " << c.grids;
        EXPECT_EQ(got.op, c.op) << c.stored << " " << c.grids;
        EXPECT_EQ(dialogs.shown.size(), c.asked || c.answer == "3" ? 1u : 0u) << c.stored << " " << c.grids;
    }
}

TEST(CabrilloWriter, RoverCategoryAnswers)
{
    using R = std::optional<RoverChoice>;
    struct Case {
        std::string category;
        int grids;
        R chosen;
        std::optional<std::string> answer; // nullopt: Cancel
        bool asked;
        std::string result;
    };
    const Case cases[] = {
        {" limited rover ", 3, {}, {}, false, " limited rover "},
        {"Unlimited Rover", 3, {}, {}, false, "Unlimited Rover"},
        {"SINGLE-OP ALL LOW", 1, {}, {}, false, "SINGLE-OP ALL LOW"},
        {"ROVER", 2, {}, std::nullopt, true, "LIMITED ROVER"},
        {"ROVER", 0, {}, "  ", true, "LIMITED ROVER"},
        {"ROVER", 2, {}, " 1", true, "LIMITED ROVER"},
        {"ROVER", 2, {}, "2 ", true, "UNLIMITED ROVER"},
        {"ROVER", 2, {}, "3", true, "ROVER"},
        {"ROVER", 2, RoverChoice::Unlimited, {}, false, "UNLIMITED ROVER"},
        {"LIMITED ROVER", 1, RoverChoice::Unlimited, {}, false, "UNLIMITED ROVER"},
        {"ROVER", 2, RoverChoice::Limited, {}, false, "LIMITED ROVER"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.inputs.push_back(c.answer);
        EXPECT_EQ(roverCategory(c.category, c.grids, c.chosen, dialogs), c.result) << c.category << " " << c.grids;
        EXPECT_EQ(dialogs.shown.size(), c.asked ? 1u : 0u) << c.category << " " << c.grids;
    }
    EXPECT_EQ(roverChoiceFromWord("unlimited"), RoverChoice::Unlimited);
    EXPECT_EQ(roverChoiceFromWord("LIMITED"), RoverChoice::Limited);
    EXPECT_EQ(roverChoiceFromWord("LIMITED ROVER"), RoverChoice::Limited);
    EXPECT_EQ(roverChoiceFromWord("ROVER-UNLIMITED"), RoverChoice::Unlimited);
    EXPECT_EQ(roverChoiceFromWord("ROVER"), std::nullopt);
}

TEST(CabrilloWriter, CallWithPathPartsWritesInsideTheFolder)
{
    TempFolder outer;
    const std::filesystem::path folder = outer / "logs";
    std::filesystem::create_directory(folder);
    ScriptedDialogs dialogs;
    StationRecord s = reportStation({"../K1ABC", "LIMITED ROVER"});
    const std::vector<std::string> lines = {"2024 ARRL June VHF QSO Party", "06/08/24      ../K1ABC       02"};

    const CabrilloResult result = writeCabrillo(folder, lines, "02", lines[0], s, dialogs);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.file, folder / "..-K1ABC.log");
    EXPECT_TRUE(std::filesystem::exists(result.file));
    EXPECT_FALSE(outer.exists("K1ABC.log"));
}

TEST(CabrilloWriter, ReplacesTheFileWhateverItsCase)
{
    TempFolder folder;
    folder.write("k1abc-r.LOG", "an old entry\r\n");
    ScriptedDialogs dialogs;
    StationRecord s = reportStation({"K1ABC-R", "LIMITED ROVER"});
    const std::vector<std::string> lines = {"2024 ARRL June VHF QSO Party", "06/08/24      K1ABC-R        02"};

    const CabrilloResult result = writeCabrillo(folder.path(), lines, "02", lines[0], s, dialogs);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.file, folder / "k1abc-r.LOG");
    EXPECT_EQ(folder.read("k1abc-r.LOG").substr(0, 17), "START-OF-LOG: 3.0");
    EXPECT_FALSE(folder.exists("K1ABC-R.log"));
}

TEST(CabrilloWriter, FailedWriteIsToldOnceAndKeepsTheOldFile)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    StationRecord s = reportStation({"K1ABC-R", "LIMITED ROVER"});
    const std::vector<std::string> lines = {"2024 ARRL June VHF QSO Party", "06/08/24      K1ABC-R        02"};

    const CabrilloResult missing = writeCabrillo(folder / "gone", lines, "02", lines[0], s, dialogs);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.error.empty());
    ASSERT_EQ(dialogs.texts(), std::vector<std::string>{"Error occurred, file write not completed!"});

    // A folder entry of that name that is not a file cannot be replaced; it
    // is left as it was.
    std::filesystem::create_directory(folder / "K1ABC-R.log");
    dialogs.clear();
    EXPECT_FALSE(writeCabrillo(folder.path(), lines, "02", lines[0], s, dialogs));
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Error occurred, file write not completed!"});
    EXPECT_TRUE(std::filesystem::is_directory(folder / "K1ABC-R.log"));
}

} // namespace
