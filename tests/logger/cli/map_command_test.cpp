// zentrel map, zentrel grids and zentrel gpx.
#include "formats/text_file.h"
#include "tests/logger/cli/cli_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

namespace formats = zentrel::formats;
namespace test = zentrel::test;
using zentrel::test::zentrel;

class MapCommand : public ::testing::Test {
protected:
    test::TempFolder folder;
    void SetUp() override
    {
        std::filesystem::copy_file(test::testData("maps/rover.rlg"), folder / "rover.rlg");
        std::filesystem::copy_file(test::testData("maps/rover.trk"), folder / "rover.trk");
    }
    std::string log() const { return (folder / "rover.rlg").string(); }
};


TEST_F(MapCommand, PrintsTheMapTheWindowDraws)
{
    const auto byBand = zentrel({"map", log(), "--band", "144", "--region", "east"});
    EXPECT_EQ(byBand.status, 0) << byBand.err;
    EXPECT_EQ(byBand.out, formats::readWholeFile(test::testData("maps/east_144.txt")).value());
    const auto byLog = zentrel({"map", log(), "--region", "EAST"});
    EXPECT_EQ(byLog.out, formats::readWholeFile(test::testData("maps/east_log.txt")).value());
    // The United States map by default; nothing is written into the folder.
    const auto us = zentrel({"map", log()});
    EXPECT_EQ(us.status, 0);
    EXPECT_NE(us.out.find("United States  Grid Map"), std::string::npos);
    EXPECT_NE(us.out.find("[FN42]"), std::string::npos);
    EXPECT_FALSE(folder.exists("NTHAMER.MAP"));
}

TEST_F(MapCommand, TheFoldersOwnLayoutIsUsedAndItsFaultsTold)
{
    folder.write("WESTGRID.MAP", "CN87,FN31,CN85jk\r\n");
    const auto run = zentrel({"map", log(), "--region", "west"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "zentrel map: WESTGRID.MAP: cell 3 \"CN85jk\" is not a locator or a filler of at most 4 "
                       "characters.\n");
    // Three cells make no row on the western map (rows = cells / 11).
    EXPECT_EQ(run.out.find("[FN31]"), std::string::npos);
}

TEST_F(MapCommand, BadArgumentsGoToStandardError)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"map"}, "zentrel map: give a log file"},
        {{"map", "LOG", "--band", "145"}, "zentrel map: \"145\" is no band name"},
        {{"map", "LOG", "--region", "north"}, "zentrel map: the region is east, mid, west or us, not \"north\""},
        {{"map", "LOG", "--band"}, "zentrel map: --band needs a value"},
        {{"map", "LOG", "extra"}, "zentrel map: unexpected argument \"extra\""},
        {{"grids"}, "zentrel grids: give a log file"},
        {{"grids", "LOG", "--band", "145"}, "zentrel grids: \"145\" is no band name"},
        {{"grids", "LOG", "--band"}, "zentrel grids: --band needs a value"},
        {{"grids", "LOG", "--region", "east"}, "zentrel grids: unexpected argument \"--region\""},
        {{"gpx"}, "zentrel gpx: give a tracking file"},
        {{"gpx", "none.trk"}, "zentrel gpx: There is no tracking file none.trk."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        for (auto& a : args)
            if (a == "LOG")
                a = log();
        const auto run = zentrel(args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(MapCommand, GridsListsTheBandsMultipliersAsTheLoggerDoes)
{
    const auto on144 = zentrel({"grids", log(), "--band", "144"});
    EXPECT_EQ(on144.status, 0) << on144.err;
    EXPECT_EQ(on144.out, "Grid multipliers on 144:\nFM19  FN30  FN31  JO01\n\nTot 4\n");
    // Without --band: the band of the last QSO, as after loading the log.
    const auto last = zentrel({"grids", log()});
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(last.out, "Grid multipliers on 1296:\nFN42\n\nTot 1\n");
    EXPECT_NE(zentrel({"--help"}).out.find("  grids LOG.rlg [--band BAND]"), std::string::npos);
}

TEST_F(MapCommand, GpxWritesBesideTheTrackOrWhereToldAndCountsDamage)
{
    const auto beside = zentrel({"gpx", (folder / "rover.trk").string()});
    EXPECT_EQ(beside.status, 0);
    EXPECT_EQ(beside.out, (folder / "rover.gpx").string() + "\n");
    EXPECT_EQ(beside.err, "zentrel gpx: 2 damaged lines of " + (folder / "rover.trk").string() + " left out\n");
    EXPECT_NE(folder.read("rover.gpx").find("<trkpt lat=\"41.333333\" lon=\"-73.250000\">"), std::string::npos);

    const auto there = zentrel({"gpx", (folder / "rover.trk").string(), (folder / "out.gpx").string()});
    EXPECT_EQ(there.status, 0);
    EXPECT_EQ(folder.read("out.gpx"), folder.read("rover.gpx"));
    EXPECT_NE(zentrel({"--help"}).out.find("  gpx TRACK.trk [OUT.gpx]"), std::string::npos);
}

} // namespace
