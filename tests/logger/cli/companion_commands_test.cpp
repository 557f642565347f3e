// The companion programs' commands: what they write, what they refuse.
#include "formats/text_file.h"
#include "tests/logger/cli/cli_run.h"
#include "tests/support/temp_folder.h"
#include "tests/tarnwick/tarnwick_fixture.h"

#include <gtest/gtest.h>

namespace test = zentrel::test;
namespace formats = zentrel::formats;
using test::CliRun;

namespace {

CliRun zentrelCli(const std::vector<std::string>& args)
{
    return test::zentrel(args);
}

TEST(ZentrelShiftHours, ShiftsAfterCopyingAndRefusesBadOffsets)
{
    test::TempFolder folder;
    const std::string log = "title\r\nheader\r\n144   CW  06/10/26  0130  W1ABC\r\n";
    folder.write("june.rlg", log);
    const std::string file = (folder / "june.rlg").string();
    for (const char* bad : {"1.5", "24", "-30", "x", "0"}) {
        const CliRun r = zentrelCli({"shift-hours", file, bad});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_FALSE(folder.exists("june.BAK"));
    EXPECT_EQ(zentrelCli({"shift-hours", file}).status, 2);

    const CliRun r = zentrelCli({"shift-hours", file, "-3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, file + "\n");
    EXPECT_EQ(folder.read("june.BAK"), log);
    EXPECT_EQ(folder.read("june.rlg"), "title\r\nheader\r\n144   CW  06/10/26  2230  W1ABC\r\n");
}

TEST(ZentrelMasterUpdate, UpdatesAndRefuses)
{
    test::TempFolder folder;
    folder.write("K1ABC.log", formats::joinCrLf(test::cabrilloFile({test::cabrilloQso("W1ABC", "FN31")})));
    folder.write("vhf4k.adi", formats::joinCrLf(test::masterFile({})));
    folder.write("bad.adi", "nothing\r\n");
    const std::string log = (folder / "K1ABC.log").string();

    const CliRun refused = zentrelCli({"master-update", log, (folder / "bad.adi").string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("That file is not an ADIF datafile."), std::string::npos);
    EXPECT_EQ(zentrelCli({"master-update", log}).status, 2);
    EXPECT_EQ(zentrelCli({"master-update", log, (folder / "vhf4k.adi").string(), "--call-column", "x"}).status, 2);

    const CliRun r = zentrelCli({"master-update", log, (folder / "vhf4k.adi").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2\n");
    EXPECT_EQ(folder.read("vhf4k.adi"), formats::joinCrLf(test::masterFile({{"W1ABC", "FN31"}})));
}

TEST(ZentrelCompanionCommands, AreListedInHelp)
{
    const CliRun help = zentrelCli({"--help"});
    for (const char* command : {"shift-hours LOG HOURS", "master-update CABRILLO MASTER"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
}

} // namespace
