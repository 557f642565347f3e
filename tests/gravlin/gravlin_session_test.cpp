// The compiler's commands on a real folder: compile, merges, the check
// list, corrections, and a damaged GRAVLIN.dat.
#include "gravlin/gravlin_session.h"
#include "tests/gravlin/gravlin_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace zentrel;
using test::cabrilloQsoLine;
using test::kelvarnQso;
using test::roverLog;
using test::roverQso;

namespace {

class Gravlin : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    gravlin::GravlinSession session{folder.path(), dialogs};

    void writeSources()
    {
        folder.write("june.rlg", roverLog({roverQso("144", "W1ABC", "FN31pr"), roverQso("432", "W1ABC", "FN31pr"),
                                           roverQso("1296", "W1ABC", "FN31pr"), roverQso("144", "K2DEF/R", "FN20"),
                                           roverQso("50", "N3XYZ", "EM99", "0"), roverQso("903", "N3XYZ", "FN10")}));
        // Named in capitals; the window's lists show names in lower case.
        folder.write("SEPT.LGG", formats::joinCrLf({"KELVARN", "header", kelvarnQso("144", "W1ABC", "FN42"),
                                                    kelvarnQso("50", "W1ABC", "FN42"), kelvarnQso("222", "K9AA", "EN52")}));
    }
};

TEST_F(Gravlin, CompileKeepsTheFirstGridAndWritesTheGoldenFile)
{
    writeSources();
    session.startUp();
    ASSERT_TRUE(session.compile({"june.rlg", "sept.lgg"}));
    EXPECT_EQ(folder.read("GRAVLIN.dat"), "\"W1ABC\"\r\n\"FN31\"\r\n\"50-144     432     1.3\"\r\n"
                                          "\"N3XYZ\"\r\n\"FN10\"\r\n\"               903\"\r\n"
                                          "\"K9AA\"\r\n\"EN52\"\r\n\"       222\"\r\n");
    EXPECT_EQ(folder.read("LOGFILES.mak"), "june.rlg\r\nsept.lgg\r\n");
    EXPECT_EQ(session.makFiles(), (std::vector<std::string>{"june.rlg", "sept.lgg"}));
    EXPECT_TRUE(session.changed());
}

TEST_F(Gravlin, RoverFixedStationAndCabrilloIntoOneFile)
{
    writeSources();
    folder.write("name.dat", "\"K1ABC\"\r\n");
    folder.write("K1ABC.log", formats::joinCrLf({"START-OF-LOG: 3.0", cabrilloQsoLine(" 2.3G", "K9AA", "EN53"),
                                                 cabrilloQsoLine("  144", "W5NEW", "EM12"), "END-OF-LOG:"}));
    session.startUp();
    ASSERT_TRUE(session.compile({"june.rlg", "sept.lgg"}));
    ASSERT_TRUE(session.merge("K1ABC.log"));
    EXPECT_EQ(folder.read("GRAVLIN.dat"), "\"W1ABC\"\r\n\"FN31\"\r\n\"50-144     432     1.3\"\r\n"
                                          "\"N3XYZ\"\r\n\"FN10\"\r\n\"               903\"\r\n"
                                          "\"K9AA\"\r\n\"EN53\"\r\n\"       222             2.3\"\r\n"
                                          "\"W5NEW\"\r\n\"EM12\"\r\n\"   144\"\r\n");
    EXPECT_EQ(folder.read("LOGFILES.mak"), "june.rlg\r\nsept.lgg\r\nk1abc.log\r\n");
}

TEST_F(Gravlin, MergeTakesTheMergedGrid)
{
    writeSources();
    session.startUp();
    ASSERT_TRUE(session.compile({"june.rlg"}));
    ASSERT_TRUE(session.merge("sept.lgg"));
    const auto& records = session.table().records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (formats::GoodCallsRecord{"W1ABC", "FN42", "50-144     432     1.3"}));
    EXPECT_EQ(records[2], (formats::GoodCallsRecord{"K9AA", "EN52", "       222"}));
    EXPECT_EQ(session.makFiles(), (std::vector<std::string>{"june.rlg", "sept.lgg"}));
}

TEST_F(Gravlin, CabrilloMergeOnlyForTheOwnCall)
{
    folder.write("name.dat", "\"K1ABC\"\r\n\"Ann\"\r\n");
    const std::string cabrillo = formats::joinCrLf({"START-OF-LOG: 3.0", cabrilloQsoLine(" 2.3G", "W1ABC", "FN31"),
                                                    cabrilloQsoLine(" 1.2G", "W1ABC", "FN31"),
                                                    cabrilloQsoLine("  902", "W1ABC", "FN31")});
    folder.write("K1ABC.log", cabrillo);
    folder.write("W9ZZ.log", cabrillo);
    session.startUp();
    ASSERT_TRUE(session.merge("W9ZZ.log"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Not your Cabrillo file");
    EXPECT_EQ(dialogs.shown[0].text, "The file W9ZZ.log was ignored...");
    EXPECT_EQ(session.table().size(), 0u);

    ASSERT_TRUE(session.merge("K1ABC.log"));
    ASSERT_EQ(session.table().size(), 1u);
    EXPECT_EQ(session.table().records()[0].bands, "               903-1.3-2.3");
    EXPECT_EQ(folder.read("LOGFILES.mak"), "k1abc.log\r\n");
}

TEST_F(Gravlin, CheckListReplacesBandsAndIsListedLast)
{
    folder.write("GRAVLIN.dat", "\"W1ABC\"\r\n\"FN31\"\r\n\"144\"\r\n");
    folder.write("CKLIST.DAT", "\"W1ABC\",\"big gun\",\"50-144\",\"FN32\"\r\n\"K7ZZ\",\"\",\"   144-222\",\"DN40\"\r\n");
    folder.write("LOGFILES.MAK", "cklist.dat\r\njune.rlg\r\n");
    session.startUp();
    EXPECT_EQ(session.makFiles(), (std::vector<std::string>{"june.rlg", "cklist.dat"}));
    ASSERT_TRUE(session.mergeCheckList());
    EXPECT_EQ(folder.read("GRAVLIN.dat"),
              "\"W1ABC\"\r\n\"FN32\"\r\n\"50-144\"\r\n\"K7ZZ\"\r\n\"DN40\"\r\n\"   144-222\"\r\n");
}

TEST_F(Gravlin, AddBandAddCallAndDelete)
{
    folder.write("GRAVLIN.dat", "\"W1ABC\"\r\n\"FN31\"\r\n\"144\"\r\n");
    session.startUp();
    dialogs.inputs = {std::string("1296"), std::string("1296")};
    EXPECT_TRUE(session.addBand(0));
    EXPECT_EQ(session.table().records()[0].bands, "   144             1.3");
    EXPECT_FALSE(session.addBand(0));
    EXPECT_EQ(dialogs.shown.back().text, "1.3 already in the file !");
    EXPECT_EQ(dialogs.beeps, 1);

    dialogs.inputs = {std::string("w1abc")};
    EXPECT_FALSE(session.addCall());
    EXPECT_EQ(dialogs.shown.back().text, "W1ABC already in the file !");
    dialogs.inputs = {std::string("k2def"), std::string("fn2"), };
    EXPECT_FALSE(session.addCall()); // a grid must have four characters
    dialogs.inputs = {std::string("k2def"), std::string("fn20"), std::string("50-144     432")};
    EXPECT_EQ(session.addCall(), 1u);
    EXPECT_EQ(session.table().records()[1], (formats::GoodCallsRecord{"K2DEF", "FN20", "50-144     432"}));
    EXPECT_EQ(std::count_if(dialogs.shown.begin(), dialogs.shown.end(), [](const auto& d) { return d.kind == "message"; }),
              2);

    ASSERT_TRUE(session.deleteRecord(0));
    EXPECT_EQ(folder.read("GRAVLIN.dat"), "\"K2DEF\"\r\n\"FN20\"\r\n\"50-144     432\"\r\n");
}

TEST_F(Gravlin, ADamagedFileIsLoadedUpToTheDamageAndKeptWithoutConsent)
{
    const std::string damaged = "\"W1ABC\"\r\n\"FN31\"\r\n\"144\"\r\n\"K2DEF\"\r\n\"FN2";
    folder.write("GRAVLIN.dat", damaged);
    session.startUp();
    ASSERT_EQ(session.table().size(), 1u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("The first 1 records are loaded"), std::string::npos);

    dialogs.answers = {platform::Answer::No};
    EXPECT_FALSE(session.deleteRecord(0));
    EXPECT_EQ(folder.read("GRAVLIN.dat"), damaged);
    dialogs.answers = {platform::Answer::Yes};
    EXPECT_TRUE(session.save());
    EXPECT_EQ(folder.read("GRAVLIN.dat"), "");
}

TEST_F(Gravlin, CompileStopsAtTheTableLimit)
{
    std::vector<std::string> qsos;
    for (int i = 0; i < 2210; ++i)
        qsos.push_back(roverQso("144", "K" + std::to_string(i), "FN31"));
    folder.write("big.rlg", roverLog(qsos));
    session.startUp();
    ASSERT_TRUE(session.compile({"big.rlg"}));
    EXPECT_EQ(session.table().size(), 2201u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Max 2200 calls, remainder ignored.");
}

// 58 lines fill a page: the title and heading lines and 54 calls on the
// first, the heading again and 56 calls on each next one.
TEST_F(Gravlin, PrintedPagesBreakAtFiftyEightLinesAndListTheFilesUsed)
{
    std::vector<std::string> qsos;
    for (int i = 0; i < 60; ++i)
        qsos.push_back(roverQso("144", "K" + std::to_string(i) + "AB", "FN31"));
    folder.write("big.rlg", roverLog(qsos));
    session.startUp();
    ASSERT_TRUE(session.compile({"big.rlg"}));
    EXPECT_EQ(session.printQuestion(), "  No. pages to print  >= 1");

    const auto pages = session.printPages("12/15/2026");
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), 58u);
    EXPECT_EQ(pages[0][0], "         gravlin.dat   12/15/2026");
    EXPECT_EQ(pages[0][1], "");
    EXPECT_EQ(pages[0][2], "    Call      Grid       Bands");
    EXPECT_EQ(pages[0][3], "");
    EXPECT_EQ(pages[0][4], "    K0AB      FN31   " + session.table().records()[0].bands);
    EXPECT_EQ(pages[0][57].substr(0, 8), "    K53A");
    const std::vector<std::string> tail{"    Call      Grid       Bands", "", "", "    Files used:", "", "    big.rlg"};
    ASSERT_EQ(pages[1].size(), 2u + 6u + 4u);
    EXPECT_EQ(pages[1][0], tail[0]);
    EXPECT_EQ(pages[1][2].substr(0, 8), "    K54A");
    EXPECT_EQ(std::vector<std::string>(pages[1].end() - 4, pages[1].end()),
              std::vector<std::string>(tail.begin() + 2, tail.end()));
}

TEST_F(Gravlin, ResetNeedsOkAndWritesNothing)
{
    folder.write("GRAVLIN.dat", "\"W1ABC\"\r\n\"FN31\"\r\n\"144\"\r\n");
    session.startUp();
    dialogs.answers = {platform::Answer::Cancel};
    EXPECT_FALSE(session.reset());
    EXPECT_EQ(session.table().size(), 1u);
    dialogs.answers = {platform::Answer::Ok};
    EXPECT_TRUE(session.reset());
    EXPECT_EQ(session.table().size(), 0u);
    EXPECT_EQ(dialogs.shown.back().text, "Are you sure you want to make\na new GRAVLIN.dat file ?");
    EXPECT_EQ(folder.read("GRAVLIN.dat"), "\"W1ABC\"\r\n\"FN31\"\r\n\"144\"\r\n");
}

} // namespace
