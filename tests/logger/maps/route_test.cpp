// The route beside the log, and its GPX export.
#include "formats/text_file.h"
#include "logger/maps/route.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::maps;

TEST(Route, FilesSitBesideTheLog)
{
    EXPECT_EQ(trackFileOf("/logs/contest.rlg"), std::filesystem::path("/logs/contest.trk"));
    EXPECT_EQ(gpxFileOf("/logs/contest.trk"), std::filesystem::path("/logs/contest.gpx"));
}

TEST(Route, ExportWritesTheGoodSamplesAndCountsTheRest)
{
    test::TempFolder folder;
    std::filesystem::copy_file(test::testData("maps/rover.trk"), folder / "rover.trk");
    const GpxExport result = exportRouteAsGpx(folder / "rover.trk", folder / "rover.gpx");
    EXPECT_TRUE(result.written) << result.error;
    EXPECT_EQ(result.samples, 4);
    EXPECT_EQ(result.badLines, 2); // a garbled line and the torn last one
    const std::string gpx = folder.read("rover.gpx");
    EXPECT_NE(gpx.find("<trkpt lat=\"40.500000\" lon=\"-75.500000\">"), std::string::npos) << gpx;
    EXPECT_NE(gpx.find("<name>FN31ie</name>"), std::string::npos);
}

TEST(Route, NothingIsWrittenWithoutAPosition)
{
    test::TempFolder folder;
    const GpxExport missing = exportRouteAsGpx(folder / "none.trk", folder / "none.gpx");
    EXPECT_FALSE(missing.written);
    EXPECT_EQ(missing.error, "There is no tracking file " + (folder / "none.trk").string() + ".");
    folder.write("early.trk", "0,0,0,0,0\r\n");
    const GpxExport early = exportRouteAsGpx(folder / "early.trk", folder / "early.gpx");
    EXPECT_FALSE(early.written);
    EXPECT_FALSE(folder.exists("early.gpx"));
}
