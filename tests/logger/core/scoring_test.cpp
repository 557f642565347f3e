#include "logger/core/scoring.h"
#include "logger/core/bands.h"
#include "tests/logger/core/qso_fixture.h"

#include <gtest/gtest.h>

using namespace zentrel::core;
using zentrel::test::logOf;
using zentrel::test::Qso;

namespace {

std::size_t slot(std::string_view band)
{
    return static_cast<std::size_t>(bandIndex(band));
}

TEST(qsoPoints, TableByContestAndBand)
{
    struct Case {
        const char* code;
        const char* band;
        std::optional<int> points;
    };
    const Case cases[] = {
        {"01", "144", 1}, {"01", "432", 2},  {"01", "1296", 4}, {"01", "10368", 8}, {"01", "Laser", 8},
        {"02", "50", 1},  {"02", "903", 3},  {"02", "24G", 4},  {"03", "222", 3},   {"03", "1296", 6},
        {"03", "2304", 12}, {"04", "222", 2}, {"05", "10368", 1}, {"07", "47G", 1},
        {"06", "144", std::nullopt}, // the distance is the points
        {"0", "144", std::nullopt},  // no contest chosen
    };
    for (const Case& c : cases)
        EXPECT_EQ(qsoPoints(c.code, c.band), c.points) << c.code << " " << c.band;
}

TEST(computeTotals, ActivatedGridsMultiplyFromTheSecondOn)
{
    // One QSO on 144 and one on 10368 in other grids: 1 + 8 points, 2 multipliers.
    const Qso on144{.band = "144", .grid = "FN31", .marker = "1-144", .points = "1"};
    Qso on10368{.band = "10368", .call = "K2XYZ", .grid = "FN32", .marker = "1-10368", .points = "8"};

    const Totals oneGrid = computeTotals(logOf({on144, on10368}), "01");
    EXPECT_EQ(oneGrid.points, 9);
    EXPECT_EQ(oneGrid.totalMults, 2);
    EXPECT_EQ(oneGrid.gridsActivated, 1);
    EXPECT_EQ(oneGrid.score, 18);

    on10368.ownGrid = "FN21jk";
    const Totals twoGrids = computeTotals(logOf({on144, on10368}), "01");
    EXPECT_EQ(twoGrids.activatedGrids, (std::vector<std::string>{"FN20", "FN21"}));
    EXPECT_EQ(twoGrids.scoreMultipliers, 4);
    EXPECT_EQ(twoGrids.score, 36);
    EXPECT_EQ(scoreLabelText(twoGrids.score), "36");
    // The label under the log shows the grid multipliers; the score holds
    // the activated grids too.
    EXPECT_EQ(scoreCaptionsOf(twoGrids).multipliers, "2");
    EXPECT_EQ(scoreCaptionsOf(twoGrids).score, "36");
}

TEST(computeTotals, CountsByBandDupesAndQsos)
{
    const auto log = logOf({Qso{.marker = "1-144"}, Qso{.call = "K2XYZ", .grid = "FN32", .marker = "2-144"},
                            Qso{.points = "0"}, Qso{.band = "432", .marker = "1-432", .points = "2"}});
    const Totals t = computeTotals(log, "01");
    EXPECT_EQ(t.dupeCount, 1);
    EXPECT_EQ(dupesMenuText(t.dupeCount), "Dupes: 1");
    EXPECT_EQ(t.qsoTotal, 3);
    EXPECT_EQ(t.points, 4);
    EXPECT_EQ(t.totalMults, 3);
    EXPECT_EQ(t.bandMultCount[0], 3);
    EXPECT_EQ(t.bandMultCount[slot("144")], 2);
    // A dupe is on no band: the bands add up to the QSO total.
    EXPECT_EQ(t.bandQsoCount[slot("144")], 2);
    EXPECT_EQ(t.bandDupeCount[slot("144")], 1);
    EXPECT_EQ(t.bandQsoCount[slot("432")], 1);
    EXPECT_EQ(t.score, 12);
}

TEST(computeTotals, ALineWithoutABandIsNoQso)
{
    // A blank last line and one damaged by hand count nowhere.
    auto log = logOf({Qso{.marker = "1-144"}, Qso{.band = "432", .marker = "1-432", .points = "2"}});
    log.push_back("");
    log.push_back("145   PH  06/10/24  1300  W9XX              FN20         FN31   1-145   1");
    const Totals t = computeTotals(log, "02");
    EXPECT_EQ(t.qsoTotal, 2);
    EXPECT_EQ(t.points, 3);
    EXPECT_EQ(t.totalMults, 2);
    EXPECT_EQ(t.score, 6);
}

TEST(computeTotals, TheSpringSprintsZeroDistanceIsADupe)
{
    // Its points field is six columns wide: "0" and five blanks.
    auto log = logOf({Qso{.points = "120   "}, Qso{.call = "K2XYZ", .points = "95    "}, Qso{.points = "0     "}}, "06");
    const Totals t = computeTotals(log, "06");
    EXPECT_EQ(t.dupeCount, 1);
    EXPECT_EQ(t.qsoTotal, 2);
    EXPECT_EQ(t.bandQsoCount[slot("144")], 2);
    EXPECT_EQ(t.points, 215);
    EXPECT_EQ(t.score, 215);
}

TEST(computeTotals, UhfPointsReadBackFromTwoColumns)
{
    EXPECT_EQ(qsoPoints("03", "1296"), 6);
    EXPECT_EQ(pointsField("03", 6), "6 ");
    EXPECT_EQ(pointsField("03", 12), "12");
    EXPECT_EQ(pointsField("03", 0), "0 ");

    const auto log = logOf({Qso{.band = "1296", .marker = "1-1296", .points = "6 "},
                            Qso{.band = "2304", .marker = "1-2304", .points = "12"},
                            Qso{.band = "1296", .points = "0 "}},
                           "03");
    const Totals t = computeTotals(log, "03");
    EXPECT_EQ(t.points, 18);
    EXPECT_EQ(t.dupeCount, 1);
    EXPECT_EQ(t.score, 36);
}

TEST(computeTotals, DistanceSprintScoresTheDistances)
{
    const auto log = logOf({Qso{.points = "123   "}, Qso{.band = "432", .grid = "FN42", .points = "45    "},
                            Qso{.band = "432", .ownGrid = "FN21", .grid = "FN43", .points = "1000  "}},
                           "06");
    const Totals t = computeTotals(log, "06");
    EXPECT_EQ(t.points, 1168);
    EXPECT_EQ(t.gridsActivated, 2); // but grids do not multiply here
    EXPECT_EQ(t.score, 1168);
    EXPECT_EQ(scoreLabelText(t.score), "1,168");

    const SaveScore s = scoreForSave(log, "06", {"K9NEW", "432", "FN20", "EN50"}, false, 1234);
    EXPECT_EQ(s.newMultMarker, "");
    EXPECT_EQ(s.qsoPointsValue, "1234");

    const SummaryMenus menus = summaryMenusFor("06");
    EXPECT_FALSE(menus.sumMenuVisible);
    EXPECT_FALSE(menus.writeSummaryEnabled || menus.printSummaryEnabled || menus.viewGridMultsEnabled);
    EXPECT_FALSE(menus.afterContestCaption);
    const SummaryMenus june = summaryMenusFor("02");
    EXPECT_TRUE(june.sumMenuVisible && june.writeSummaryEnabled && june.printSummaryEnabled
                && june.viewGridMultsEnabled);
    EXPECT_EQ(june.afterContestCaption, "After contest");
    EXPECT_EQ(june.scoreText, "0");
}

TEST(checkNewMultiplier, AGridCountsOncePerBandWhateverTheOwnGrid)
{
    const auto log = logOf({Qso{.band = "144", .grid = "FN31", .marker = "1-144"},
                            Qso{.band = "144", .call = "K2XYZ", .grid = "FN32", .marker = "2-144"}});
    struct Case {
        const char* band;
        const char* grid;
        const char* marker;
    };
    const Case cases[] = {
        {"144", "FN33", "3-144"},  // new on 144
        {"432", "FN31", "1-432"},  // worked on 144 only: counts again on 432
        {"144", "FN31jk", ""},     // compared on four characters
    };
    for (const Case& c : cases) {
        const NewMultResult r = checkNewMultiplier(log, c.band, c.grid);
        EXPECT_EQ(r.marker, c.marker) << c.band << " " << c.grid;
        EXPECT_EQ(r.isNew, *c.marker != '\0');
    }

    // From another own grid the same grid on the same band is no new multiplier.
    const SaveScore s = scoreForSave(log, "01", {"K3AAA", "144", "FN21", "FN32"}, false, 0);
    EXPECT_EQ(s.newMultMarker, "");
    EXPECT_EQ(s.qsoPointsValue, "1");
}

TEST(ScoreForSave, NewMultiplierIsNeverADupe)
{
    // An accepted dupe that turns out to be a new grid on the band is a QSO.
    const auto log = logOf({Qso{.band = "432", .grid = "FN31", .marker = "1-432", .points = "2"}});
    const SaveScore newGrid = scoreForSave(log, "01", {"W1AW", "432", "FN20", "FN41"}, true, 0);
    EXPECT_FALSE(newGrid.dupe);
    EXPECT_EQ(newGrid.newMultMarker, "2-432");
    EXPECT_EQ(newGrid.qsoPointsValue, "2");

    const SaveScore uhfDupe = scoreForSave(logOf({Qso{.band = "432", .points = "3 "}}, "03"), "03",
                                           {"W1AW", "432", "FN20", "FN31"}, true, 0);
    EXPECT_TRUE(uhfDupe.dupe);
    EXPECT_EQ(uhfDupe.qsoPointsValue, "0 ");
}

TEST(qsoRate, TenIntervalsInRealMinutes)
{
    struct Case {
        const char* what;
        int qsos;
        const char* firstTime;
        const char* firstDate;
        const char* lastTime;
        const char* lastDate;
        QsoRate::Label label;
        const char* caption;
    };
    const Case cases[] = {
        {"half an hour", 11, "1200", "06/10/24", "1230", "06/10/24", QsoRate::Label::Shown, "QRate 20"},
        {"across the hour", 11, "1255", "06/10/24", "1305", "06/10/24", QsoRate::Label::Shown, "QRate 60"},
        {"across midnight", 11, "2355", "06/10/24", "0005", "06/11/24", QsoRate::Label::Shown, "QRate 60"},
        {"all in one minute", 11, "1200", "06/10/24", "1200", "06/10/24", QsoRate::Label::Hidden, ""},
        {"logged out of order", 11, "1230", "06/10/24", "1200", "06/10/24", QsoRate::Label::Hidden, ""},
        {"ten QSOs are nine intervals", 10, "1200", "06/10/24", "1230", "06/10/24", QsoRate::Label::Unchanged, ""},
    };
    for (const Case& c : cases) {
        std::vector<Qso> qsos(static_cast<std::size_t>(c.qsos), Qso{.time = c.firstTime, .date = c.firstDate});
        qsos.back().time = c.lastTime;
        qsos.back().date = c.lastDate;
        const QsoRate r = qsoRate(logOf(qsos));
        EXPECT_EQ(r.label, c.label) << c.what;
        EXPECT_EQ(r.caption, c.caption) << c.what;
    }
}

TEST(ScoreLabel, ThousandsSeparators)
{
    const std::pair<long long, const char*> cases[] = {
        {0, ""}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"}, {123456, "123,456"}, {1234567, "1,234,567"}};
    for (const auto& [score, text] : cases)
        EXPECT_EQ(scoreLabelText(score), text);
    EXPECT_EQ(gridsLabelText(2), "Grids = 2");
}

} // namespace
