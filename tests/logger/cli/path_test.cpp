#include "tests/logger/cli/cli_run.h"

#include <gtest/gtest.h>

namespace {

using zentrel::test::CliRun;
using zentrel::test::zentrel;

TEST(ZentrelPath, WorkedExamples)
{
    struct Case {
        const char* from;
        const char* to;
        const char* line;
    } cases[] = {
        {"FN20", "FN21", "111 km 69 mi heading 0 reciprocal 180\n"},
        {"FN20jk", "EM69", "1012 km 629 mi heading 268 reciprocal 80\n"},
        {"FN20jk", "FN20kk", "7 km 4 mi heading 90 reciprocal 270\n"},
        {"fn20", "fn20", "0 km 0 mi heading 0 reciprocal 0\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = zentrel({"path", c.from, c.to});
        EXPECT_EQ(r.status, 0) << c.from << " " << c.to;
        EXPECT_EQ(r.out, c.line);
    }
}

TEST(ZentrelPath, InvalidLocatorsAndUsage)
{
    for (const char* bad : {"FN2", "FN20J", "FN20YY"}) {
        const CliRun r = zentrel({"path", "FN20", bad});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("is not a Maidenhead locator"), std::string::npos);
    }
    EXPECT_EQ(zentrel({"path", "FN20"}).status, 2);
    EXPECT_EQ(zentrel({"frobnicate"}).status, 2);
    const CliRun help = zentrel({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("path FROM TO"), std::string::npos);
}

TEST(ZentrelPath, TheProgramItselfAnswers)
{
    const CliRun r = zentrel::test::shellRun(ZENTREL_CLI_PATH " path FN20jk EM69");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1012 km 629 mi heading 268 reciprocal 80\n");
}

} // namespace
