#include "logger/keying/calibration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>

using namespace zentrel::keying;

namespace {

// The test word's length at a timing, as the keying thread keys it: 51
// units of loop counts of the fixed quantum.
double wordSeconds(const KeyTiming& t)
{
    return 51.0 * t.unit * std::chrono::duration<double>(LoopQuantum).count();
}

} // namespace

TEST(calibrateKeyer, PassesUntilTheTestWordTakesItsTime)
{
    // The measured times of the passes, as a settable clock gives them.
    struct Case {
        std::deque<double> seconds;
        std::int32_t loopCount;
        int passes;
    } cases[] = {
        {{1.87, 1.7}, 18182, 2},       // r = 1.1: the loop count is divided by 1.1
        {{1.75}, 20000, 1},            // inside 0.96 .. 1.04 at once
        {std::deque<double>(13, 2.0), 0, 13}, // never inside: at most 13 passes
        {{2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.8}, 0, 8}, // from the eighth pass 0.93 .. 1.07 will do
        {{0.0, 1.7}, 200000, 2},        // nothing measured counts as r = 0.1
    };
    for (Case& c : cases) {
        std::deque<double> seconds = c.seconds;
        const CalibrationResult result = calibrateKeyer(20000, 1000, 1.1f, [&](const KeyTiming&) {
            const double s = seconds.front();
            seconds.pop_front();
            return std::optional<double>(s);
        });
        EXPECT_EQ(result.passes, c.passes) << c.seconds.front();
        if (c.loopCount) {
            EXPECT_EQ(result.loopCount, c.loopCount) << c.seconds.front();
        }
        EXPECT_FALSE(result.cancelled);
    }
}

TEST(calibrateKeyer, AForeignLoopCountComesBackToTheQuantum)
{
    std::vector<CalibrationPass> shown;
    const CalibrationResult result = calibrateKeyer(
        55000, 1000, 1.1f, [](const KeyTiming& t) { return std::optional<double>(wordSeconds(t)); },
        [&](const CalibrationPass& p) { shown.push_back(p); });
    EXPECT_NEAR(result.loopCount, 20000, 20000 * 0.04);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0].textLeft, "TX Speed calibration @ 30 wpm");
    EXPECT_EQ(shown[0].sendingCaption, "55000"); // the loop count the first pass times with
    EXPECT_EQ(shown[1].textLeft.rfind("Cal: 1    delta = ", 0), 0u) << shown[1].textLeft;
}

TEST(calibrateKeyer, CancelKeepsTheLatestLoopCount)
{
    int calls = 0;
    const CalibrationResult result = calibrateKeyer(20000, 1000, 1.1f, [&](const KeyTiming&) {
        return ++calls == 1 ? std::optional<double>(1.87) : std::nullopt;
    });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.loopCount, 18182);
    EXPECT_EQ(result.passes, 2);
}
