#include "tests/logger/cli/cli_run.h"

#include <gtest/gtest.h>

namespace {

using zentrel::test::CliRun;
using zentrel::test::zentrel;

TEST(MorseCommand, PrintsTheKeyScheduleInLoopCounts)
{
    // 20 loop counts at 20 wpm make a unit of 1000 counts (500 at 40 wpm).
    const CliRun r = zentrel({"morse", "--loop-count", "20", "--weight", "1.2", "--burst", "40", "E (T) \\AR"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "down 1000\n"
                     "up 9500\n" // E's gap and character gap, the word gap, "(" at 40 wpm
                     "down 1500\n"
                     "up 9000\n" // T's gaps at 40 wpm, ")" at 20 wpm, the word gap
                     "down 1000\nup 1000\ndown 3000\nup 1000\ndown 1000\nup 1000\ndown 3000\nup 1000\n"
                     "down 1000\nup 4000\n" // A and R as one character
                     "total 38000\n");
    EXPECT_EQ(r.err, "");
}

TEST(MorseCommand, DefaultsAreThoseOfAFreshConfiguration)
{
    // 20 wpm, loop count 20000, weight 1.1: t = 1000000, the dot 900000.
    const CliRun r = zentrel({"morse", " E"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "up 4000000\ndown 900000\nup 4100000\ntotal 9000000\n");
    // Speeds below 5 wpm are sent at 10.
    EXPECT_EQ(zentrel({"morse", "--wpm", "3", "E"}).out, zentrel({"morse", "--wpm", "10", "E"}).out);
}

TEST(MorseCommand, BadArgumentsAndTextsTheKeyerCannotSend)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errorHas;
    } cases[] = {
        {{"morse"}, 2, "give the text"},
        {{"morse", "--wpm", "fast", "CQ"}, 2, "--wpm takes a whole number"},
        {{"morse", "--wpm", "-5", "CQ"}, 2, "--wpm"},
        {{"morse", "--loop-count", "0", "CQ"}, 2, "--loop-count"},
        {{"morse", "--weight", "0", "CQ"}, 2, "--weight"},
        {{"morse", "--weight", "1.1x", "CQ"}, 2, "--weight"},
        {{"morse", "CQ", "--burst"}, 2, "--burst needs a value"},
        {{"morse", "--tone", "700", "CQ"}, 2, "unknown option"},
        {{"morse", "CQ", "DE"}, 2, "one argument"},
        {{"morse", "CQ \\A"}, 1, "prosign"},
        {{"morse", "fn20"}, 1, "lower-case"},
        {{"morse", "--loop-count", "2147483647", "--wpm", "5", "E"}, 1, "Overflow"},
    };
    for (const Case& c : cases) {
        const CliRun r = zentrel(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_NE(r.err.find(c.errorHas), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.args.back();
    }
    EXPECT_NE(zentrel({"--help"}).out.find("morse [--wpm N]"), std::string::npos);
    EXPECT_EQ(zentrel::test::shellRun(ZENTREL_CLI_PATH " morse 'CQ \\A'").status, 1);
}

} // namespace
