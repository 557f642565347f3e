#include "logger/reports/summary.h"

#include "formats/station_file.h"
#include "logger/core/log_book.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/station_records.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zentrel {
namespace {

using reports::SummaryLog;
using test::readFileBytes;
using test::reportStation;
using test::ScriptedDialogs;
using test::TempFolder;
using test::testData;

// A fixture log loaded the way the logger loads it, in a fresh folder.
struct LoadedLog {
    explicit LoadedLog(const std::string& fixture) : book(folder.path(), dialogs)
    {
        folder.write(fixture, readFileBytes(testData(fixture)));
        book.loadFile(fixture, false);
    }
    TempFolder folder;
    ScriptedDialogs dialogs;
    core::LogBook book;
};

std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

struct SheetCase {
    const char* log;
    const char* expected;
    formats::StationRecord station;
    const char* fileName;
    const char* tMults;
    const char* score;
};

class SummarySheetFile : public testing::TestWithParam<SheetCase> {};

// January: two activated grids add to the multipliers, a band of dupes only
// has no row. August UHF: two-digit points, a dupe stored as "0 ", one grid.
// Spring Sprint: no totals line, the kilometres are the score.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, SummarySheetFile,
    testing::Values(
        SheetCase{"summary_january.rlg", "summary_january.sum",
                  reportStation({"W9ROV-R", "LIMITED ROVER", "EPA", "W9ROV K9XYZ"}), "W9ROV-R.sum", "7", "119"},
        SheetCase{"summary_august.rlg", "summary_august.sum", reportStation({"W9ROV/R", "ROVER", "WNY", ""}),
                  "W9ROV-R.sum", "3", "54"},
        SheetCase{"summary_spring.rlg", "summary_spring.sum", reportStation({"W9ROV-R", "ROVER", "EPA", "W9ROV"}),
                  "W9ROV-R.sum", "0", "425"}));

TEST_P(SummarySheetFile, WrittenByteForByteWithTheNewCaptions)
{
    const SheetCase& c = GetParam();
    LoadedLog loaded(c.log);

    const auto result = reports::writeSummaryFile(loaded.folder.path(), loaded.book, c.station);

    ASSERT_TRUE(result.written) << result.error;
    EXPECT_EQ(result.path, loaded.folder / c.fileName);
    EXPECT_EQ(readFileBytes(result.path), readFileBytes(testData(c.expected)));
    EXPECT_EQ(result.tMults, c.tMults);
    EXPECT_EQ(result.score, c.score);
    EXPECT_TRUE(loaded.dialogs.shown.empty());
}

TEST(SummarySheet, WritingTwiceGivesTheSameFileOverTheOldOneWhateverItsCase)
{
    LoadedLog loaded("summary_january.rlg");
    loaded.folder.write("w9rov-r.sum", "an older summary\r\n");
    const auto rover = reportStation({"W9ROV-R", "LIMITED ROVER", "EPA", "W9ROV K9XYZ"});

    const auto first = reports::writeSummaryFile(loaded.folder.path(), loaded.book, rover);
    const std::string firstBytes = loaded.folder.read("w9rov-r.sum");
    const auto second = reports::writeSummaryFile(loaded.folder.path(), loaded.book, rover);

    EXPECT_EQ(first.path, loaded.folder / "w9rov-r.sum");
    EXPECT_EQ(firstBytes, readFileBytes(testData("summary_january.sum")));
    EXPECT_EQ(loaded.folder.read("w9rov-r.sum"), firstBytes);
    EXPECT_EQ(second.score, first.score);
    EXPECT_EQ(second.tMults, first.tMults);
    EXPECT_FALSE(loaded.folder.exists("W9ROV-R.sum"));
}

TEST(SummarySheet, NoContactEndsWithAnEmptyScoreAndNoNegativeQsoTotal)
{
    // A contest just chosen: no lines yet, one activated grid shown.
    SummaryLog log = reports::summaryLogFrom({}, "01", "2024 ARRL June VHF QSO Party");
    log.gridsActivated = 1;

    const auto sheet = reports::summarySheet(log, reportStation({"W9ROV-R", "ROVER", "EPA", ""}));

    ASSERT_GE(sheet.lines.size(), 3u);
    EXPECT_EQ(sheet.lines.back(), spaces(26) + "Claimed score = ");
    // The multiplier caption is text, written without the sign position.
    EXPECT_EQ(sheet.lines[sheet.lines.size() - 3], "    TOTALS" + spaces(4) + " 0 " + spaces(11) + " 0 " + spaces(11) + "0");
    EXPECT_EQ(sheet.score, "");
}

TEST(SummarySheet, StationCallNeverNamesAFileOutsideTheLoggingFolder)
{
    EXPECT_EQ(reports::summaryFileName("W9ROV/R"), "W9ROV-R.sum");
    EXPECT_EQ(reports::summaryFileName("..\\x"), "..-x.sum");
    EXPECT_EQ(reports::summaryFileName("../../evil"), "..-..-evil.sum");

    LoadedLog loaded("summary_january.rlg");
    const auto logging = loaded.folder / "logging";
    std::filesystem::create_directory(logging);
    const auto result = reports::writeSummaryFile(logging, loaded.book, reportStation({"../evil", "ROVER", "EPA", ""}));

    ASSERT_TRUE(result.written) << result.error;
    EXPECT_EQ(result.path, logging / "..-evil.sum");
    EXPECT_FALSE(loaded.folder.exists("evil.sum"));
}

struct ScreenCase {
    const char* name;
    const char* log;                 // fixture, or "" for a log with no QSO
    std::vector<int> moreActiveBands; // bands used during the run without QSOs
    std::vector<std::string> expected;
};

std::string row(const std::string& band, const std::string& qsos, int gap1, const std::string& points, int gap2,
                const std::string& mults)
{
    return "  " + band + spaces(8 - static_cast<int>(band.size())) + qsos + spaces(gap1) + points + spaces(gap2) + mults;
}

const std::string Head = "  Band   QSOs    QSO points    Mults";
const std::string Rule = "  ----------------------------------";
const std::string Close = "       Click text to close... or <Esc>";

class OnScreenSummary : public testing::TestWithParam<ScreenCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, OnScreenSummary,
    testing::Values(
        // A dupe is on no band, as on the sheet: 222 (dupes only) keeps its
        // row with no QSO, as 50, used without QSOs, does.
        ScreenCase{"GridsAdded",
                   "summary_january.rlg",
                   {1},
                   {"", Head, Rule, row("50", "0", 10, "0", 11, "0"), row("144", "3", 10, "3", 11, "2"),
                    row("222", "0", 10, "0", 11, "0"), row("432", "1", 10, "2", 11, "1"),
                    row("1296", "1", 10, "4", 11, "1"), row("10368", "1", 10, "8", 11, "1"), Rule,
                    "  Totals  6" + spaces(10) + "17" + spaces(10) + "5   Num grids activated = 2", "",
                    "  Score: (5 + 2) * 17 = 119" + Close}},
        ScreenCase{"OneGrid",
                   "summary_august.rlg",
                   {},
                   {"", Head, Rule, row("222", "1", 10, "3", 11, "1"), row("432", "1", 10, "3", 11, "1"),
                    row("10368", "1", 10, "12", 10, "1"), Rule,
                    "  Totals  3" + spaces(10) + "18" + spaces(10) + "3   Num grids activated = 1", "",
                    "     Score: 3 * 18 = 54" + Close}},
        ScreenCase{"DistanceSprintScoresTheKilometres",
                   "summary_spring.rlg",
                   {},
                   {"", Head, Rule, row("144", "2", 10, "330", 9, "0"), row("432", "1", 10, "95", 10, "0"), Rule,
                    "  Totals  3" + spaces(10) + "425" + spaces(9) + "0   Num grids activated = 2", "",
                    "  Score: 425" + Close}},
        ScreenCase{"TenBandsNoGridNoScoreLine",
                   "",
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                   {Head, Rule, row("50", "0", 10, "0", 11, "0"), row("144", "0", 10, "0", 11, "0"),
                    row("222", "0", 10, "0", 11, "0"), row("432", "0", 10, "0", 11, "0"),
                    row("903", "0", 10, "0", 11, "0"), row("1296", "0", 10, "0", 11, "0"),
                    row("2304", "0", 10, "0", 11, "0"), row("3456", "0", 10, "0", 11, "0"),
                    row("5760", "0", 10, "0", 11, "0"), row("10368", "0", 10, "0", 11, "0"), Rule,
                    "  Totals  0" + spaces(10) + "0" + spaces(11) + "0   Num grids activated = 0", ""}}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_P(OnScreenSummary, Lines)
{
    const ScreenCase& c = GetParam();
    SummaryLog log;
    if (std::string(c.log).empty()) {
        log = reports::summaryLogFrom({}, "01", "2024 ARRL January VHF Sweepstakes");
    } else {
        LoadedLog loaded(c.log);
        log = reports::summaryLogFrom(loaded.book);
    }
    for (int band : c.moreActiveBands)
        log.bandActive[static_cast<std::size_t>(band)] = true;

    EXPECT_EQ(reports::onScreenSummaryLines(log), c.expected);
}

TEST(GridsActivated, GridsInOrderOfFirstUse)
{
    LoadedLog loaded("summary_january.rlg");
    const std::vector<std::string> expected = {" Grid Squares Activated in this Contest", "", "    FN20", "    FN21", "",
                                               "    Click text to close... or <Esc>"};
    EXPECT_EQ(reports::gridsActivatedLines(reports::summaryLogFrom(loaded.book).activatedGrids), expected);
}

} // namespace
} // namespace zentrel
