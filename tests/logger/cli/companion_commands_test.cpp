// The companion programs' commands: what they write, what they refuse.
#include "formats/log_line.h"
#include "formats/text_file.h"
#include "formats/transverter_file.h"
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

// The built program in `folder`, as a script would run it there.
CliRun inFolder(const test::TempFolder& folder, const std::string& arguments)
{
    return test::shellRun("cd '" + folder.path().string() + "' && " ZENTREL_CLI_PATH " " + arguments + " 2>/dev/null");
}

TEST(ZentrelIf, BandLinesAndDialReadings)
{
    test::TempFolder folder;
    folder.write("Xtalx.dat", formats::writeTransverterRecords(formats::defaultTransverterRecords("06-10-2026", "")));
    struct Case {
        const char* arguments;
        const char* out;
    } cases[] = {
        {"if 5760", "5760.100 = 144.100 IF\n"}, {"if 24G", "24192.100 = 903.100\n"},
        {"if 144 125", "144.125 = 144.125 IF\n"}, {"if 10368 125", "10368.125 = 144.125 IF\n"},
        {"if 50 12", "50.120 = 50.120 IF\n"}, {"if 144 00", ""},
    };
    for (const auto& c : cases) {
        const CliRun r = inFolder(folder, c.arguments);
        EXPECT_EQ(r.status, 0) << c.arguments;
        EXPECT_EQ(r.out, c.out) << c.arguments;
    }
    for (const char* bad : {"if 145", "if 144 1", "if 144 1234", "if 144 1x", "if"})
        EXPECT_EQ(inFolder(folder, bad).status, 2) << bad;
    test::TempFolder empty;
    EXPECT_EQ(inFolder(empty, "if 144").status, 2);
    EXPECT_FALSE(empty.exists("Xtalx.dat")); // a question creates no file
}

TEST(ZentrelGoodCalls, CompilesTheLogsInOrder)
{
    test::TempFolder folder;
    const auto qso = [](const char* band, const char* call, const char* grid) {
        formats::QsoFields fields{band, "CW", "06/10/26", "1200", call, "FN20", "599", grid, "", "1"};
        return formats::buildQsoLine(fields, "01").text;
    };
    folder.write("new.rlg", formats::joinCrLf({"2026 June VHF", "header", qso("144", "W1ABC", "FN31")}));
    folder.write("old.rlg", formats::joinCrLf({"2025 June VHF", "header", qso("432", "W1ABC", "FN42"),
                                               qso("50", "K2DEF", "FN20")}));
    const CliRun r = inFolder(folder, "goodcalls new.rlg old.rlg");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "2\n");
    EXPECT_EQ(folder.read("GRAVLIN.dat"), "\"W1ABC\"\r\n\"FN31\"\r\n\"   144     432\"\r\n\"K2DEF\"\r\n\"FN20\"\r\n\"50\"\r\n");
    EXPECT_EQ(folder.read("LOGFILES.mak"), "new.rlg\r\nold.rlg\r\n");
    EXPECT_EQ(inFolder(folder, "goodcalls missing.rlg").status, 2);
    EXPECT_EQ(inFolder(folder, "goodcalls").status, 2);
}

TEST(ZentrelCompanionCommands, AreListedInHelp)
{
    const CliRun help = zentrelCli({"--help"});
    for (const char* command : {"shift-hours LOG HOURS", "master-update CABRILLO MASTER", "goodcalls LOG...",
                                "if BAND [DIGITS]"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
}

} // namespace
