// What zentrel says about itself: every command in the index of --help,
// and each command's own usage from COMMAND --help.

#include "tests/logger/cli/cli_run.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using zentrel::test::CliRun;
using zentrel::test::zentrel;

// Every command the dispatcher takes, with a word of its usage line.
struct Command {
    const char* name;
    const char* usageWords;
};
const Command Commands[] = {
    {"path", "FROM TO"},         {"score", "LOG.rlg"},       {"cabrillo", "--category WORD"},
    {"adif", "--station-call"},  {"summary", "LOG.rlg"},     {"check", "FILE.log"},
    {"morse", "--wpm N"},        {"print", "--pdf OUT.pdf"}, {"nmea", "FILE|-"},
    {"if", "BAND [DIGITS]"},     {"goodcalls", "LOG..."},    {"master-update", "CABRILLO MASTER"},
    {"shift-hours", "LOG HOURS"}, {"map", "--region"},       {"grids", "--band BAND"},
    {"gpx", "TRACK.trk"},        {"rig", "--model N"},       {"wsjtx", "--listen"},
    {"wavetime", "FILE..."},     {"nextgrid", "FILE|-"},     {"route", "PLAN"},
    {"borders", "[DATA.nc]"},
};

// The index lines of --help: from the "commands" heading to the first empty line.
std::string indexOf(const std::string& help)
{
    const std::size_t start = help.find("commands (");
    if (start == std::string::npos)
        return {};
    // Names end at a space or a line end: one kind of blank to look for.
    std::string index = help.substr(start, help.find("\n\n", start) - start) + ' ';
    std::replace(index.begin(), index.end(), '\n', ' ');
    return index;
}

TEST(ZentrelHelp, TheIndexListsEveryCommandAndEachHasItsOwnUsage)
{
    const CliRun help = zentrel({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::string index = indexOf(help.out);
    ASSERT_FALSE(index.empty()) << help.out;
    for (const Command& c : Commands) {
        EXPECT_NE(index.find(std::string(" ") + c.name + ' '), std::string::npos) << c.name << " not in\n" << index;
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{c.name, "--help"}, {c.name, "-h"}, {"help", c.name}}) {
            const CliRun usage = zentrel(args);
            EXPECT_EQ(usage.status, 0) << c.name;
            // Its own entry and no other: the usage line, then only the
            // indented lines of its description.
            const std::string head = std::string("usage: zentrel ") + c.name + ' ';
            EXPECT_EQ(usage.out.rfind(head, 0), 0u) << usage.out;
            EXPECT_NE(usage.out.find(c.usageWords), std::string::npos) << usage.out;
            for (std::size_t at = usage.out.find('\n'); at + 1 < usage.out.size(); at = usage.out.find('\n', at + 1))
                EXPECT_EQ(usage.out.compare(at + 1, 10, std::string(10, ' ')), 0) << "another entry in\n" << usage.out;
        }
    }
}

TEST(ZentrelHelp, WithoutACommandOrWithAWrongOneTheIndexGoesToTheErrorStream)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"frobnicate"}, {"frobnicate", "--help"}, {"help", "frobnicate"}}) {
        const CliRun r = zentrel(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(indexOf(r.err).find(" master-update "), std::string::npos) << r.err;
    }
}

} // namespace
