// The text maps: reading the layout cells and their limits, the worked
// locators by band and by log, and the drawn map against golden text.
#include "formats/text_file.h"
#include "logger/maps/grid_map.h"
#include "logger/maps/map_layouts.h"
#include "tests/logger/maps/rover_log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::maps;

namespace {

std::string cellsText(int count, const std::string& cell = "FN20")
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += cell + (i % 10 == 9 ? "\r\n" : ",");
    return text;
}

} // namespace

TEST(LayoutCells, LimitsAndOddCellsAreToldByFileName)
{
    struct Case {
        MapType type;
        std::string text;
        std::size_t cells;
        std::vector<std::string> problems; // each problem's start
    };
    const std::vector<Case> cases = {
        {MapType::East, "FN20,FN21\r\n\"    \",FN30\r\n", 4, {}},         // a quoted blank filler is a cell
        {MapType::East, "", 0, {}},
        {MapType::East, cellsText(340), 340, {"EASTGRID.MAP is too long for its map: the layout reaches cell 360"}},
        {MapType::Mid, cellsText(330), 330, {"MIDGRID.MAP is too long for its map: the layout reaches cell 372"}},
        {MapType::West, cellsText(400), 351, {"WESTGRID.MAP holds 400 cells; the map draws only the first 351.",
                                             "WESTGRID.MAP is too long"}},
        {MapType::UnitedStates, cellsText(1001), 1001, {}}, // 33 rows of 30: cell 990 is the last drawn
        {MapType::UnitedStates, cellsText(1002), 1001, {"NTHAMER.MAP holds 1002 cells"}},
        {MapType::East, "FN20,FN20jk,FN21\r\nF\x01N2\r\n", 4,
         {"EASTGRID.MAP: cell 2 \"FN20jk\" is not a locator", "EASTGRID.MAP: cell 4 \"F\x01N2\" is not"}},
    };
    for (const Case& c : cases) {
        const LayoutCells layout = readLayoutText(c.text, c.type);
        EXPECT_EQ(layout.cells.size(), c.cells) << mapInfo(c.type).fileName << " " << c.cells;
        ASSERT_EQ(layout.problems.size(), c.problems.size()) << mapInfo(c.type).fileName << " " << c.cells;
        for (std::size_t i = 0; i < c.problems.size(); ++i)
            EXPECT_TRUE(layout.problems[i].starts_with(c.problems[i])) << layout.problems[i];
    }
    // An odd cell is drawn as far as it fits.
    const LayoutCells odd = readLayoutText("FN20jk,F\x01N2", MapType::East);
    EXPECT_EQ(odd.cells, (std::vector<std::string>{"FN20", "F N2"}));
}

TEST(LayoutCells, MissingFileDrawsNothingAndTellsNothing)
{
    test::TempFolder folder;
    const LayoutCells layout = readLayoutFile(folder.path(), MapType::West);
    EXPECT_TRUE(layout.cells.empty());
    EXPECT_TRUE(layout.problems.empty());
    folder.write("westgrid.map", "CN87,CN88\r\n"); // any case of the name
    EXPECT_EQ(readLayoutFile(folder.path(), MapType::West).cells.size(), 2u);
}

TEST(WorkedLocators, ByBandAndByLog)
{
    const auto qsos = test::roverQsos();
    struct Case {
        std::optional<std::string> band;
        std::vector<std::string> worked;
    };
    const Case cases[] = {
        {"144", {"FN31", "FN30", "FM19", "JO01"}}, // the dupe's FN30 once
        {"432", {"FN31", "FM19"}},
        {"1296", {"FN42"}},
        {"50", {}},
        {std::nullopt, {"FN31", "FN30", "FM19", "JO01", "FN42"}}, // worked on two bands: once
    };
    for (const Case& c : cases)
        EXPECT_EQ(workedLocators(qsos, c.band), c.worked) << c.band.value_or("log");

    // Six characters in the grid field count by their square; case is no matter.
    const std::vector<std::string> six = {
        "144   CW  01/20/24  1800  W1AW              FN20         fn31ab 1-144   1"};
    EXPECT_EQ(workedLocators(six, std::nullopt), (std::vector<std::string>{"FN31"}));
}

TEST(TextMap, EastMapOfASmallLogMatchesGoldenText)
{
    const auto qsos = test::roverQsos();
    const LayoutCells layout = readLayoutText(generateLayoutText(MapType::East), MapType::East);
    MapRequest request{MapType::East, false, "144", 4};
    const TextMap map = drawTextMap(request, layout, workedLocators(qsos, std::string("144")));
    EXPECT_EQ(map.shown, 3); // JO01 is on no map of ours
    EXPECT_EQ(map.caption, " East US Map      <F5> to print map");
    EXPECT_EQ(plainMapText(map), formats::readWholeFile(test::testData("maps/east_144.txt")).value());

    // By log the footer counts the band in use, here that of the last QSO.
    request = MapRequest{MapType::East, true, "1296", 1};
    const TextMap byLog = drawTextMap(request, layout, workedLocators(qsos, std::nullopt));
    EXPECT_EQ(byLog.shown, 4);
    EXPECT_EQ(plainMapText(byLog), formats::readWholeFile(test::testData("maps/east_log.txt")).value());
}

TEST(TextMap, RowsColumnsAndFooterFollowTheLayoutRule)
{
    // 600 cells of the United States map: 20 rows of 30.
    std::string text;
    for (int i = 1; i <= 600; ++i)
        text += "C" + std::to_string(1000 + i).substr(1) + ",";
    const LayoutCells us = readLayoutText(text, MapType::UnitedStates);
    const TextMap map = drawTextMap({MapType::UnitedStates, false, "144", 0}, us, {"C021", "C600", "XX99"});
    ASSERT_EQ(map.lines.size(), 3u + 20 + 3 + 1);
    for (int r = 0; r < 20; ++r)
        ASSERT_EQ(map.lines[3 + static_cast<std::size_t>(r)].size(), 30u) << r;
    // Row 1 holds cells 1, 21, 41...; column 2 starts at text column 8.
    EXPECT_EQ(map.lines[3][1].text, "C021");
    EXPECT_EQ(map.lines[3][1].column, 8);
    EXPECT_TRUE(map.lines[3][1].white);
    EXPECT_EQ(map.lines[22][29].text, "C600");
    EXPECT_TRUE(map.lines[22][29].white);
    // A worked locator on no cell counts for the band, not for "Shown"; with
    // no multiplier count the footer shows the marked cells.
    EXPECT_EQ(map.shown, 2);
    const std::string hit = std::string(9, ' ') + "Hit a <key>";
    EXPECT_EQ(plainMapText(TextMap{{map.lines.back()}, 0, ""}),
              hit + std::string(24, ' ') + "Grids Worked = 2  Shown = 2\n");

    // The West map leaves the twelfth column out of its next-to-last row:
    // 131 cells make 11 rows, and the twelfth column holds cells 122..131.
    const LayoutCells west = readLayoutText(cellsText(131), MapType::West);
    const TextMap w = drawTextMap({MapType::West, true, "432", 7}, west, {});
    ASSERT_EQ(w.lines.size(), 3u + 11 + 2 + 1);
    EXPECT_EQ(w.lines[3 + 8].size(), 12u);  // row 9
    EXPECT_EQ(w.lines[3 + 9].size(), 11u);  // row 10: cell 131 left out
    EXPECT_EQ(w.lines[3 + 10].size(), 11u); // row 11: cell 132 is beyond the file
    EXPECT_EQ(plainMapText(TextMap{{w.lines.back()}, 0, ""}),
              hit + std::string(6, ' ') + "Grids Worked on 432 = 7  Shown = 0\n");
}

TEST(TextMap, EmptyLogAndEmptyLayoutDrawHeadingAndFooter)
{
    const TextMap map = drawTextMap({MapType::Mid, false, "144", 0}, {}, {});
    // The middle map always has a row, here an empty one.
    const std::string heading = std::string(9, ' ') + "Grids worked on  144 MHz" + std::string(12, ' ') +
                                "Middle US   Grid Map\n";
    const std::string footer = std::string(9, ' ') + "Hit a <key>" + std::string(12, ' ') +
                               "Grids Worked = 0  Shown = 0\n";
    EXPECT_EQ(plainMapText(map), "\n" + heading + "\n\n\n\n" + footer);
}
