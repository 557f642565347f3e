// The layout files: made by the generator, shipped in demo/, written into a
// logging folder that lacks them.
#include "formats/delimited.h"
#include "formats/text_file.h"
#include "logger/maps/grid_map.h"
#include "logger/maps/map_layouts.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <set>

using namespace zentrel;
using namespace zentrel::maps;

namespace {

// A map type is compared with its shipped file only if it is listed here.
constexpr MapType AllTypes[] = {MapType::East, MapType::Mid, MapType::West, MapType::UnitedStates};

} // namespace

TEST(MapLayouts, ShippedFilesAreTheGeneratorsOutput)
{
    for (MapType type : AllTypes) {
        // The path climbs from the test data to demo/. The whole text must match, line ends
        // included, so any change to generateLayoutText calls for new files there.
        const auto shipped = formats::readWholeFile(test::testData(std::string("../../demo/") + mapInfo(type).fileName));
        ASSERT_TRUE(shipped) << shipped.error();
        EXPECT_EQ(shipped.value(), generateLayoutText(type)) << mapInfo(type).fileName;
    }
}

TEST(MapLayouts, EachMapDrawsItsRegionNorthUpWestLeft)
{
    struct Case {
        MapType type;
        int rows;
        const char* topLeft;
        const char* bottomLeft;
        const char* topRight; // first row, last column that holds a cell
        int columnsOnTopRow;
    };
    // The figures follow from the corner squares. For East, EN57 to FN67 runs from 90 W to 68 W,
    // 22 / 2 + 1 = 12 columns, and EN57 to EL55 from 47 N to 25 N, 23 rows.
    const Case cases[] = {
        {MapType::East, 23, "EN57", "EL55", "FN67", 12},
        {MapType::Mid, 23, "DN68", "DL66", "EN68", 11},
        {MapType::West, 18, "CN78", "CM71", "DN88", 12},
        {MapType::UnitedStates, 24, "CN78", "CL75", "FN68", 30},
    };
    for (const Case& c : cases) {
        const LayoutCells layout = readLayoutText(generateLayoutText(c.type), c.type);
        EXPECT_TRUE(layout.problems.empty()) << mapInfo(c.type).fileName;
        const TextMap map = drawTextMap({c.type, true, "144", 0}, layout, {});
        const auto& top = map.lines[3];
        const auto& bottom = map.lines[3 + static_cast<std::size_t>(c.rows) - 1];
        // Heading, rows, blank lines and footer: East makes 3 + 23 + 2 + 1 = 29 lines, and the
        // United States map has one blank line more.
        ASSERT_EQ(map.lines.size(), 3u + static_cast<std::size_t>(c.rows) + (c.type == MapType::UnitedStates ? 3 : 2) + 1)
            << mapInfo(c.type).fileName;
        EXPECT_EQ(top.front().text, c.topLeft);
        EXPECT_EQ(bottom.front().text, c.bottomLeft);
        EXPECT_EQ(top.back().text, c.topRight);
        EXPECT_EQ(static_cast<int>(top.size()), c.columnsOnTopRow) << mapInfo(c.type).fileName;
        // Every cell is a square of its own.
        const auto cells = formats::readDelimited(generateLayoutText(c.type));
        EXPECT_EQ(std::set<std::string>(cells.begin(), cells.end()).size(), cells.size());
    }
    // A column is two degrees of longitude, a row one of latitude.
    EXPECT_EQ(squareLocator(-76, 40), "FN20");
    // Longitude comes first: -74 + 180 = 106 gives field 5 (F) with 6 over, digit 3; 41 + 90 = 131
    // gives field 13 (N), digit 1.
    EXPECT_EQ(squareLocator(-74, 41), "FN31");
    EXPECT_EQ(squareLocator(-90, 25), "EL55");
}

TEST(MapLayouts, MissingOrEmptyFilesAreWrittenTheOperatorsKept)
{
    test::TempFolder folder;
    folder.write("eastgrid.map", "FN20,FN21\r\n"); // the operator's own, any case
    folder.write("MIDGRID.MAP", "");              // created empty by an older run
    const auto written = ensureMapLayouts(folder.path());
    // Mid counts as missing because it is empty; East is found in spite of its lower-case name.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(folder.read("eastgrid.map"), "FN20,FN21\r\n");
    // Where the file system ignores case, the upper-case name opens the operator's own file;
    // elsewhere it must not exist at all.
    EXPECT_FALSE(folder.exists("EASTGRID.MAP") && folder.read("EASTGRID.MAP") != "FN20,FN21\r\n");
    EXPECT_EQ(folder.read("MIDGRID.MAP"), generateLayoutText(MapType::Mid));
    EXPECT_EQ(folder.read("WESTGRID.MAP"), generateLayoutText(MapType::West));
    EXPECT_EQ(folder.read("NTHAMER.MAP"), generateLayoutText(MapType::UnitedStates));
    // A second run finds four filled files and writes none.
    EXPECT_TRUE(ensureMapLayouts(folder.path()).empty());
}
