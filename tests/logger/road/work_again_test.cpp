// Who to work again from a new grid: stations worked from earlier grids on
// bands not yet worked from this one, then the good-calls stations never
// worked, nearest first.
#include "logger/road/work_again.h"

#include "tests/logger/road/qso_line.h"

#include <gtest/gtest.h>

using namespace zentrel;
using road::WorkAgainStation;

using test::qsoLine;

TEST(WorkAgain, EarlierGridsStationsByBandThenGoodCallsNearestFirst)
{
    const std::vector<std::string> log = {
        "ARRL June VHF QSO Party", "06/13/26  K1ABC-R  01",
        qsoLine("144", "W1FAR", "FN20ab", "FN54"),   // far
        qsoLine("432", "W1FAR", "FN20ab", "FN54"),
        qsoLine("144", "K2NEAR", "FN20ab", "FN21"),  // near
        qsoLine("50", "K2NEAR", "FN20ab", "FN21"),
        qsoLine("144", "K2NEAR", "FN21aa", "FN21"),  // 144 done from here already
        qsoLine("144", "N3DONE", "FN20ab", "FN10"),
        qsoLine("144", "N3DONE", "fn21xx", "FN10"),  // all done from here
        qsoLine("222", "W4ROV/R", "FN20ab", "FN30"), // a rover: its /R does not make it new
    };
    const std::vector<formats::GoodCallsRecord> goodCalls = {
        {"K2NEAR", "FN21", "50-144"},   // worked: not listed twice
        {"W4ROV", "FN30", "222"},       // the rover without /R: worked
        {"KB1NEW", "FN31", "144 432"},  // never worked
        {"N0VAR", "VAR", "50"},         // no position: last
    };
    const auto list = road::workAgainList(log, "FN21", goodCalls);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].call, "K2NEAR");
    EXPECT_EQ(list[0].bands, std::vector<std::string>{"50"});
    EXPECT_FALSE(list[0].fromGoodCalls);
    EXPECT_EQ(list[1].call, "KB1NEW"); // FN31, 167 km
    EXPECT_TRUE(list[1].fromGoodCalls);
    EXPECT_EQ(list[1].bands, (std::vector<std::string>{"144", "432"}));
    EXPECT_EQ(list[2].call, "W4ROV/R"); // FN30, 207 km
    EXPECT_EQ(list[2].bands, std::vector<std::string>{"222"});
    EXPECT_EQ(list[3].call, "W1FAR");
    EXPECT_EQ(list[3].bands, (std::vector<std::string>{"144", "432"}));
    EXPECT_EQ(list[4].call, "N0VAR");
    EXPECT_EQ(list[4].km, -1);
    for (std::size_t i = 0; i + 2 < list.size(); ++i)
        EXPECT_LE(list[i].km, list[i + 1].km);
    // Due east one square (FN21 to FN31 centres): heading about 90.
    EXPECT_NEAR(list[1].heading, 89, 2);
    EXPECT_EQ(road::workAgainLine(list[0], true).substr(0, 22), "K2NEAR     FN21   50  ");

    // From the grid they were all worked in, nobody is to be worked again.
    const auto fromFirst = road::workAgainList(log, "FN20", {});
    for (const WorkAgainStation& s : fromFirst)
        EXPECT_NE(s.call, "W1FAR");
}
