#include "formats/transverter_file.h"
#include "logger/reports/beacon_list.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using zentrel::reports::beaconList;
using zentrel::reports::beaconListLines;

namespace {

TEST(BeaconList, PairsPaddedToElevenCharacters)
{
    const auto lines = beaconListLines("10368.025\r\n368.02\r\n24192.12345\r\n192.1\r\n");
    const std::vector<std::string> expected = {"Actual freq = Dial freq", "", "10368.025   = 368.02",
                                               "24192.12345 = 192.1", "", "Click window or <Esc> to close..."};
    EXPECT_EQ(lines, expected);
}

TEST(BeaconList, BlankDialReadingsStayWithTheirBeacons)
{
    // IFDIAL's default file: ten beacons not yet heard and an empty record.
    const auto lines = beaconListLines(zentrel::formats::writeBeaconRecords(zentrel::formats::defaultBeaconRecords()));
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[2], "50.080      = ");
    EXPECT_EQ(lines[3], "144.284     = ");
    EXPECT_EQ(lines[12], "            = ");
}

TEST(BeaconList, NewFileShowsOnlyTheHeadingLines)
{
    zentrel::test::TempFolder folder;
    const std::vector<std::string> expected = {"Actual freq = Dial freq", "", "", "Click window or <Esc> to close..."};
    EXPECT_EQ(beaconList(folder.path()), expected);
    EXPECT_TRUE(folder.exists("Beacon.dat"));
}

} // namespace
