// The printouts as text pages: page breaks, headings, top-of-page lines,
// the band print and the summary's score line.
#include "logger/reports/print_pages.h"

#include "formats/log_line.h"
#include "logger/core/logger_options.h"
#include "tests/support/station_records.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zentrel;
using namespace zentrel::reports;

namespace {

std::string qso(const char* band, int n, const char* grid, const char* marker, const char* points)
{
    return formats::buildQsoLine({band, "PH", "06/09/24", "1405", ("W" + std::to_string(n) + "AA").c_str(), "FN20jk",
                                  "", grid, marker, points},
                                 "02")
        .text;
}

SummaryLog juneLog(int qsos144, int qsos432 = 0)
{
    std::vector<std::string> lines{"2024 ARRL June VHF QSO Party", "06/08/24       K1ABC-R        02"};
    for (int i = 0; i < qsos144; ++i)
        lines.push_back(qso("144", i, i == 0 ? "FN31" : "FN32", i == 0 ? "1-144" : (i == 1 ? "2-144" : ""), "1"));
    for (int i = 0; i < qsos432; ++i)
        lines.push_back(qso("432", 100 + i, "FN31", i == 0 ? "1-432" : "", "2"));
    return summaryLogFrom(lines, "02", "2024 ARRL June VHF QSO Party");
}

const formats::StationRecord Station = test::reportStation({"K1ABC-R", "ROVER", "EPA", ""});

TEST(PrintLog, FiftyQsosAPageAndNoPageForNothing)
{
    const PrintJob one = logPagesInEntryOrder(juneLog(50), Station, {});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0][0], std::string(51, ' ') + "LOG  Page  1  of  1  Pages");
    EXPECT_EQ(one[0][2].substr(4, 28), "2024 ARRL June VHF QSO Party");
    EXPECT_EQ(one[0][2].substr(47), "K1ABC-R      Section = EPA");
    EXPECT_EQ(one[0][5].substr(0, 30), "Band  Mode  Date    Time  Stn ");
    EXPECT_EQ(one[0].size(), 7u + 50u);

    const PrintJob two = logPagesInEntryOrder(juneLog(51), Station, {});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0][0], std::string(51, ' ') + "LOG  Page  1  of  2  Pages");
    EXPECT_EQ(two[1][0], std::string(51, ' ') + "LOG  Page  2  of  2  Pages");
    // Later pages have one more empty line under the heading.
    ASSERT_EQ(two[1].size(), 7u + 1u + 1u);
    EXPECT_EQ(two[1][7], "");
    EXPECT_EQ(two[1][8], juneLog(51).lines.back());
}

TEST(PrintLog, BothBlankLineItemsGiveThreeEmptyLinesOnEveryPage)
{
    const PrintJob pages = logPagesInEntryOrder(juneLog(60), Station, {true, true, false});
    ASSERT_EQ(pages.size(), 2u);
    for (const PrintPage& page : pages) {
        EXPECT_EQ(page[0] + page[1] + page[2], "");
        EXPECT_NE(page[3].find("LOG  Page"), std::string::npos);
    }
}

// One rule for every printout: the log, the summary, the grid lists and the
// CW set-up sheet all take their top lines and font from the page settings.
TEST(PrintOptions, TopBlankLinesAndFontFromThePrinterMenu)
{
    struct Case {
        PrintOptions options;
        int blanks;
        int points;
        const char* caption;
    } cases[] = {
        {{false, false, false}, 0, 12, "Printer Set Font12"},
        {{true, false, false}, 1, 12, "Printer Set Font12"},
        {{false, true, true}, 2, 10, "Printer Set Font10"},
        {{true, true, true}, 3, 10, "Printer Set Font10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.options.topBlankLines(), c.blanks);
        EXPECT_EQ(c.options.fontPoints(), c.points);
        EXPECT_STREQ(c.options.fontCaption(), c.caption);
        // The page settings go through the options and come back the same.
        core::LoggerOptions stored;
        storePrintOptions(stored, c.options);
        const PrintOptions back = printOptionsOf(stored);
        EXPECT_EQ(back.topBlankLines(), c.blanks);
        EXPECT_EQ(back.font10, c.options.font10);
        // Every page of a printout starts with that many empty lines.
        const PrintJob pages = logPagesInEntryOrder(juneLog(3), Station, c.options);
        ASSERT_FALSE(pages.empty());
        const PrintPage& first = pages.front();
        ASSERT_GT(first.size(), static_cast<std::size_t>(c.blanks));
        for (int i = 0; i < c.blanks; ++i)
            EXPECT_EQ(first[static_cast<std::size_t>(i)], "");
        EXPECT_NE(first[static_cast<std::size_t>(c.blanks)].find("LOG  Page"), std::string::npos);
    }
}

TEST(PrintLog, ByBandPrintsEachActiveBandAsAJobWithThePageNumberRunningOn)
{
    SummaryLog log = juneLog(2, 1);
    log.bandActive[5] = true; // 903 was used but holds no QSO
    const std::vector<PrintJob> jobs = logPagesByBand(log, Station, {});
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0][0][0], std::string(51, ' ') + "LOG  Page  1 ");
    EXPECT_EQ(jobs[0][0].size(), 7u + 2u);
    EXPECT_EQ(jobs[1][0][0], std::string(51, ' ') + "LOG  Page  2 ");
    EXPECT_EQ(formats::LogLine(jobs[1][0][7]).band(), "432");
    EXPECT_EQ(jobs[2][0].size(), 7u); // the heading page of 903
    EXPECT_EQ(jobs[2][0][0], std::string(51, ' ') + "LOG  Page  3 ");
}

TEST(PrintSummary, OneGridScoresMultipliersTimesPointsAndIsSigned)
{
    const PrintJob sheet = summaryPages(juneLog(3, 1), test::reportStation({"K1ABC-R", "ROVER", "EPA", ""}), {});
    ASSERT_EQ(sheet.size(), 1u);
    const PrintPage& p = sheet[0];
    const auto has = [&p](const std::string& line) { return std::find(p.begin(), p.end(), line) != p.end(); };
    EXPECT_TRUE(has("    Band   QSOs    QSO points    Mults"));
    EXPECT_TRUE(has("    144     3          3           2"));
    EXPECT_TRUE(has("    432     1          2           1"));
    EXPECT_TRUE(has("    Totals  4          5           3    Number grids activated = 1"));
    EXPECT_TRUE(has("    Score: 3 * 5 = 15"));
    EXPECT_TRUE(has("  I have observed all competition rules as well as all regulations for"));
}

} // namespace
