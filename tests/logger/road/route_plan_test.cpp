// The route plan file: good lines kept whatever the bad ones hold, the
// schedule text, and how far ahead or behind the rover runs.
#include "logger/road/route_plan.h"

#include <gtest/gtest.h>

using namespace zentrel::road;

namespace {

const char* const Plan = "# June, Saturday\r\n"
                         "FN20  1800  1930  50 144 432\r\n"
                         "\r\n"
                         "fn21jk 20:15 2130 144 432 1296\r\n"
                         "FN31  2500  50\r\n"      // no such time
                         "FN32  2300  145\r\n"     // no such band
                         "XX99  2330\r\n"          // no grid
                         "FN22  2345  0030  10368 24G\r\n"; // leaves after midnight

long at(int hours, int minutes) { return hours * 3600L + minutes * 60; }

} // namespace

TEST(RoutePlan, KeepsEveryGoodLineAndNamesEachBadOne)
{
    const RoutePlan plan = readRoutePlan(Plan);
    ASSERT_EQ(plan.grids.size(), 3u);
    EXPECT_EQ(plan.grids[0], (PlannedGrid{"FN20", 18 * 60, 19 * 60 + 30, {"50", "144", "432"}, 2}));
    EXPECT_EQ(plan.grids[1], (PlannedGrid{"FN21jk", 20 * 60 + 15, 21 * 60 + 30, {"144", "432", "1296"}, 4}));
    EXPECT_EQ(plan.grids[2].grid, "FN22");
    EXPECT_EQ(plan.grids[2].leave, 30);
    ASSERT_EQ(plan.faults.size(), 3u);
    EXPECT_EQ(plan.faults[0].line, 5u);
    EXPECT_EQ(plan.faults[0].text, "FN31  2500  50");
    EXPECT_EQ(plan.faults[1].line, 6u);
    EXPECT_NE(plan.faults[1].reason.find("\"145\" is no band"), std::string::npos);
    EXPECT_EQ(plan.faults[2].line, 7u);

    EXPECT_EQ(scheduleText(plan), "FN20    18:00-19:30 UTC  50 144 432\n"
                                  "FN21jk  20:15-21:30 UTC  144 432 1296\n"
                                  "FN22    23:45-00:30 UTC  10368 24G\n");
}

TEST(RoutePlan, AheadOrBehindTheSchedule)
{
    const RoutePlan plan = readRoutePlan(Plan);
    struct Row {
        const char* what;
        const char* ownGrid;
        long now;
        std::optional<long> eta;
        std::set<std::string> activated;
        const char* text;
    };
    const Row rows[] = {
        {"in the first grid, before leaving time", "FN20ab", at(19, 0), std::nullopt, {"FN20"}, "Next FN21jk at 20:15"},
        {"still there 10 minutes after leaving time", "FN20ab", at(19, 40), std::nullopt, {"FN20"}, "Next FN21jk at 20:15, 10 min behind"},
        {"driving, 20 min to the line at 19:45", "FN20ab", at(19, 45), 1200, {"FN20"}, "Next FN21jk at 20:15, 10 min ahead"},
        {"driving, 30 min to the line", "FN20ab", at(19, 45), 1800, {"FN20"}, "Next FN21jk at 20:15, on time"},
        {"between plan grids, after the arrival time", "EM99", at(20, 20), std::nullopt, {"FN20"}, "Next FN21jk at 20:15, 5 min behind"},
        {"before the start, nothing worked", "EM99", at(17, 30), std::nullopt, {}, "Next FN20 at 18:00"},
        {"in the last grid after midnight", "FN22", at(0, 10), std::nullopt, {"FN20", "FN21"}, "Route plan done"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(planStatus(plan, row.ownGrid, row.now, row.eta, row.activated).text, row.text);
    }
    EXPECT_EQ(planStatus(RoutePlan{}, "FN20", at(12, 0), std::nullopt).text, "");
}
