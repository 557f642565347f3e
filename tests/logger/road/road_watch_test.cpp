// The alerts on the road and the own grid that must not flap: a drive north
// over the FN20/FN21 line at 30 knots, fix by fix as the receiver gives
// them, with a glitch, void fixes and a wander over the line.
#include "logger/grid/earth.h"
#include "logger/road/road_watch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zentrel::road;

namespace {

// 30 knots north covers 0.01543 km a second: 0.000138786 degree.
constexpr double DegreesPerSecond = 30 * zentrel::grid::KmPerHourPerKnot / 3600 / zentrel::grid::KmPerDegree;

RoadFix northbound(long second, double latitude)
{
    return {second, true, latitude, -75.0, 0.0, 30.0};
}

struct Recorder {
    std::vector<RoadAlert> alerts;
    explicit Recorder(RoadWatch& watch)
    {
        QObject::connect(&watch, &RoadWatch::alerted, &watch, [this](const RoadAlert& a) { alerts.push_back(a); });
    }
};

} // namespace

TEST(RoadWatch, OneAlertBeforeTheLineOneAtItAndNoneFromVoidOrStandingFixes)
{
    RoadWatch watch;
    Recorder recorder(watch);
    watch.ownGridMoved("FN20ab", false);
    // 100 s south of the line, a fix every 2 s.
    const double start = 41.0 - 100 * DegreesPerSecond;
    for (long t = 0; t < 100; t += 2) {
        watch.takeFix(northbound(t, start + t * DegreesPerSecond));
        if (t == 30) {
            ASSERT_TRUE(watch.ahead().has_value());
            EXPECT_EQ(watch.ahead()->next, "FN21");
            EXPECT_EQ(watch.ahead()->seconds, 70);
            EXPECT_TRUE(recorder.alerts.empty());
        }
        if (t == 50) {
            watch.takeFix({t, false, 0, 0, {}, {}}); // void: nothing ahead, no alert
            EXPECT_FALSE(watch.ahead().has_value());
            watch.takeFix({t, true, start + t * DegreesPerSecond, -75.0, 0.0, 0.2}); // standing
            EXPECT_FALSE(watch.ahead().has_value());
        }
    }
    // The alert came once, at the first fix 60 s or less before the line.
    ASSERT_EQ(recorder.alerts.size(), 1u);
    EXPECT_EQ(recorder.alerts[0].kind, RoadAlert::Kind::Ahead);
    EXPECT_EQ(recorder.alerts[0].to, "FN21");
    EXPECT_EQ(recorder.alerts[0].seconds, 60);
    EXPECT_EQ(watch.banner(), "FN21 ahead: 0.9 km, 60 s");

    watch.ownGridMoved("FN21aa", true);
    ASSERT_EQ(recorder.alerts.size(), 2u);
    EXPECT_EQ(recorder.alerts[1].kind, RoadAlert::Kind::Crossed);
    EXPECT_EQ(watch.banner(), "Now in FN21 (from FN20)");
    // The same square again (a subsquare move) is no news.
    watch.ownGridMoved("FN21ab", true);
    EXPECT_EQ(recorder.alerts.size(), 2u);
    // A grid typed by hand moves the square without a crossing alert.
    watch.ownGridMoved("FN31", false);
    EXPECT_EQ(recorder.alerts.size(), 2u);
}

TEST(RoadWatch, AGlitchMovesNothingButTwoFixesThatAgreeDo)
{
    RoadWatch watch;
    watch.ownGridMoved("FN20ab", false);
    watch.takeFix(northbound(0, 40.5));
    EXPECT_TRUE(watch.allowsMove(40.5, -75.0, "FN20ab"));
    // 2 s later, 60 km away: a glitch. The own grid stays; the line ahead
    // is still the one from the last good fix.
    watch.takeFix(northbound(2, 41.05));
    EXPECT_FALSE(watch.allowsMove(41.05, -75.0, "FN21aa"));
    EXPECT_EQ(watch.ahead()->grid, "FN20");
    // Back on the road: moves count again.
    watch.takeFix(northbound(4, 40.5 + 4 * DegreesPerSecond));
    EXPECT_TRUE(watch.allowsMove(40.5 + 4 * DegreesPerSecond, -75.0, "FN20ab"));
    // Out of a tunnel far away: the first fix is doubted, the second that
    // agrees with it is the rover.
    watch.takeFix(northbound(6, 42.5));
    EXPECT_FALSE(watch.allowsMove(42.5, -75.0, "FN22aa"));
    watch.takeFix(northbound(8, 42.5 + 2 * DegreesPerSecond));
    EXPECT_TRUE(watch.allowsMove(42.5 + 2 * DegreesPerSecond, -75.0, "FN22aa"));
    EXPECT_EQ(watch.ahead()->grid, "FN22");
}

TEST(RoadWatch, NotYetHoldsTheSquareUntilPressedAgainOrTheRoverIsPlainlyOver)
{
    RoadWatch watch;
    Recorder recorder(watch);
    int released = 0;
    QObject::connect(&watch, &RoadWatch::holdReleased, &watch, [&released] { ++released; });
    watch.ownGridMoved("FN20xx", false);
    watch.takeFix({100, true, 40.9999, -75.0, 90.0, 30.0});
    // The road wanders 20 m north of the line: the GPS moves the grid, and
    // "not yet" pressed just after puts the old one back and holds it.
    watch.takeFix({102, true, 41.0002, -75.0, 90.0, 30.0});
    watch.ownGridMoved("FN21xa", true);
    const RoadWatch::NotYet answer = watch.notYet("FN21xa");
    EXPECT_TRUE(answer.holding);
    EXPECT_EQ(answer.restore, "FN20xx");
    watch.ownGridMoved("FN20xx", true);
    EXPECT_EQ(watch.heldSquare(), "FN20");
    // Wandering over and back: the grid does not move, no alert storm.
    for (long t = 104; t < 200; t += 2) {
        const double latitude = (t / 2) % 2 ? 41.0003 : 40.9997;
        watch.takeFix({t, true, latitude, -75.0 + (t - 100) * 0.0002, 90.0, 30.0});
        EXPECT_EQ(watch.allowsMove(latitude, -75.0, latitude > 41 ? "FN21xa" : "FN20xx"), latitude < 41);
    }
    EXPECT_TRUE(watch.holding());
    // The crossing and its return gave one alert; the wander none.
    EXPECT_EQ(recorder.alerts.size(), 1u);
    // Plainly over (1.2 km north of the line): the hold lets go by itself.
    EXPECT_TRUE(watch.allowsMove(41.011, -75.0, "FN21xa"));
    EXPECT_FALSE(watch.holding());
    EXPECT_EQ(released, 0);

    // Pressed well inside a square long after the last move: it holds
    // that square; pressed again, it lets go and says so.
    watch.ownGridMoved("FN21xa", true);
    watch.takeFix({400, true, 41.03, -74.9, 0.0, 30.0});
    EXPECT_EQ(watch.notYet("FN21xa").restore, std::nullopt);
    EXPECT_EQ(watch.heldSquare(), "FN21");
    EXPECT_FALSE(watch.notYet("FN21xa").holding);
    EXPECT_FALSE(watch.holding());
    EXPECT_EQ(released, 1);
}
