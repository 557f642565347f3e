// The grid-multiplier lists: the band's grids, all by band, and the print.
#include "formats/text_file.h"
#include "logger/maps/grid_lists.h"
#include "tests/support/temp_folder.h"
#include "tests/logger/maps/rover_log.h"

#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::maps;
using zentrel::test::roverQsos;

TEST(GridLists, BandGridsAreTheMultipliersSorted)
{
    const auto qsos = roverQsos();
    EXPECT_EQ(bandGridMults(qsos, "144"), (std::vector<std::string>{"FM19", "FN30", "FN31", "JO01"}));
    EXPECT_EQ(bandGridsList(bandGridMults(qsos, "432")),
              (std::vector<std::string>{"FM19  FN31", "", "Tot 2"}));
    // A band without multiplier lines.
    EXPECT_EQ(bandGridsList(bandGridMults(qsos, "50")), (std::vector<std::string>{"", "Tot 0"}));
    // Twelve to a row.
    std::vector<std::string> many;
    for (int i = 10; i < 35; ++i)
        many.push_back("FN" + std::to_string(i));
    const auto list = bandGridsList(many);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].substr(0, 12), "FN10  FN11  ");
    EXPECT_EQ(list[2], "FN34");
    EXPECT_EQ(list[4], "Tot 25");
}

TEST(GridLists, ViewAndPrintListEveryBandsMultipliers)
{
    const auto qsos = roverQsos();
    const GridMultLines mults = gridMultLines(qsos);
    EXPECT_EQ(mults.count, 7);
    const auto view = viewGridMults(mults);
    ASSERT_EQ(view.size(), 2u + 7 + 3 + 1);
    EXPECT_EQ(view[0], " Grid Multipliers");
    EXPECT_EQ(view[2], " " + qsos[0]);   // 144 first, in log order
    EXPECT_EQ(view[6], "");              // after 144's four
    EXPECT_EQ(view[7], " " + qsos[1]);   // then 432
    EXPECT_EQ(view[10], " " + qsos[7]);  // then 1296
    EXPECT_EQ(view.back(), "  Total = 7    Click text to close... or <Esc>");

    const auto pages = printGridPages(mults, "2024 ARRL January VHF Sweepstakes", 3);
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    EXPECT_EQ(page[0], "");
    EXPECT_EQ(page[3], "    Grid Multipliers 2024 ARRL January VHF Sweepstakes");
    EXPECT_EQ(page[5], "     " + qsos[0]);
    EXPECT_EQ(page.back(), "    Total = 7");
}
