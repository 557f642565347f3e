#include "tests/logger/cli/cli_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using zentrel::test::CliRun;
using zentrel::test::TempFolder;
using zentrel::test::readFileBytes;
using zentrel::test::testData;
using zentrel::test::zentrel;

// January contest (1, 2, 4, 8 points by band). Eight QSO lines: one dupe on
// 144, a grid worked again on 144 from the second own grid (no marker), six
// markers, own grids FN20 and FN21 (FN21 once as FN21jk; the last line's is
// four characters, whose question the command line must not print). Bands
// appear out of band order in the file. The dupe is on no band: the bands
// add up to the QSOs.
const char* const JanuaryScore =
    "QSOs: 7\n"
    "Dupes: 1\n"
    "Multipliers: 8\n"
    "Grids activated: 2\n"
    "Points: 18\n"
    "Score: 144\n"
    "50 QSOs 1 mults 1\n"
    "144 QSOs 3 mults 2\n"
    "432 QSOs 1 mults 1\n"
    "1296 QSOs 1 mults 1\n"
    "10368 QSOs 1 mults 1\n";

// The fixture copied into a fresh folder: loading may tidy the log's folder.
struct JanuaryLog {
    TempFolder folder;
    std::string bytes = readFileBytes(testData("score_january.rlg"));
    JanuaryLog() { folder.write("january.rlg", bytes); }
    std::string path() const { return (folder / "january.rlg").string(); }
};

TEST(ZentrelScore, PrintsTheTotalsOfALog)
{
    JanuaryLog log;
    const CliRun r = zentrel({"score", log.path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, JanuaryScore);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(log.folder.read("january.rlg"), log.bytes);
}

TEST(ZentrelScore, ALogBeingWrittenIsReadNotRepaired)
{
    // The logger may be in the middle of an append: the torn end is left out
    // of the figures and reported, and nothing on disk changes.
    JanuaryLog log;
    const std::string tornEnd = "144   PH   01/21/24  1905  K9TORN";
    log.folder.write("january.rlg", log.bytes + tornEnd);
    const CliRun r = zentrel({"score", log.path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, JanuaryScore);
    EXPECT_NE(r.err.find("damaged line"), std::string::npos) << r.err;
    EXPECT_EQ(log.folder.read("january.rlg"), log.bytes + tornEnd);
    EXPECT_FALSE(log.folder.exists("january.rlg.torn"));
}

TEST(ZentrelScore, RefusesWhatIsNoLog)
{
    TempFolder folder;
    folder.write("empty.rlg", "");
    folder.write("torn.rlg", "2024 ARRL January VHF Swe");
    struct Case {
        std::vector<std::string> args;
        const char* errorText;
    } cases[] = {
        {{"score", (folder / "missing.rlg").string()}, "could not be read"},
        {{"score", folder.path().string() + "/"}, "could not be read"},
        {{"score", (folder / "empty.rlg").string()}, "empty.rlg has 0 bytes"},
        {{"score", (folder / "torn.rlg").string()}, "torn.rlg holds no complete line"},
        {{"score"}, "give one log file"},
        {{"score", "a.rlg", "b.rlg"}, "give one log file"},
    };
    for (const Case& c : cases) {
        const CliRun r = zentrel(c.args);
        const std::string what = c.args.size() > 1 ? c.args[1] : "(no file)";
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_NE(r.err.find(c.errorText), std::string::npos) << what << ": " << r.err;
    }
}

TEST(ZentrelScore, ALogTooLongToLoadWholeIsNotReportedAsDone)
{
    JanuaryLog log;
    // Repeat the last QSO line until the file holds one line more than a load takes.
    const std::string lastLine = log.bytes.substr(log.bytes.rfind("50    PH"));
    std::string bytes = log.bytes;
    for (int lines = 10; lines < 2513; ++lines)
        bytes += lastLine;
    log.folder.write("january.rlg", bytes);

    const CliRun r = zentrel({"score", log.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "QSOs: 2509");
    EXPECT_NE(r.err.find("Only the first 2512 lines"), std::string::npos) << r.err;
}

TEST(ZentrelScore, HelpNamesTheCommand)
{
    const CliRun help = zentrel({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("score LOG.rlg"), std::string::npos);
    EXPECT_TRUE(help.out.ends_with("\n"));
    const CliRun version = zentrel({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zentrel v4.0\n");
}

TEST(ZentrelScore, TheProgramScoresALogInTheCurrentFolder)
{
    JanuaryLog log;
    const CliRun r = zentrel::test::shellRun("cd '" + log.folder.path().string() + "' && " ZENTREL_CLI_PATH
                                             " score january.rlg");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, JanuaryScore);
}

} // namespace
