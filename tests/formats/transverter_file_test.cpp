// "Xtalx.dat" and "Beacon.dat": fields, defaults, short and oversized files.
#include "formats/transverter_file.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace zentrel::formats;

namespace {

TEST(TransverterFile, FieldsSplitAtLineEndsAndCommasAndBlankLinesAreEmptyFields)
{
    EXPECT_EQ(readBareFields("50.1\r\n * \r\n\r\na, b\nlast"),
              (std::vector<std::string>{"50.1", "*", "", "a", "b", "last"}));
    EXPECT_EQ(readBareFields(" \r\n"), (std::vector<std::string>{""}));
    EXPECT_TRUE(readBareFields("").empty());
}

TEST(TransverterFile, DefaultsRoundTrip)
{
    const auto table = defaultTransverterRecords("06-10-2026", "K1ABC");
    ASSERT_EQ(table.size(), 14u);
    const std::string text = writeTransverterRecords(table);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 56);
    EXPECT_TRUE(text.starts_with("IFDIAL ini\r\nKELVARN/Zentrel utility\r\n06-10-2026\r\nK1ABC\r\n50.1\r\n"));
    EXPECT_EQ(readTransverterRecords(text, 21).records, table);

    const auto beacons = defaultBeaconRecords();
    ASSERT_EQ(beacons.size(), 11u);
    const std::string beaconText = writeBeaconRecords(beacons);
    EXPECT_EQ(std::count(beaconText.begin(), beaconText.end(), '\n'), 22);
    EXPECT_TRUE(beaconText.starts_with("50.080\r\n \r\n144.284\r\n \r\n"));
    EXPECT_EQ(readBeaconRecords(beaconText, 21).records, beacons);
}

TEST(TransverterFile, ShortAndOversizedFilesSayWhatWasLeft)
{
    const auto shortRead = readTransverterRecords("h1\r\nh2\r\nh3\r\nh4\r\n50.1\r\n*\r\n", 21);
    ASSERT_EQ(shortRead.records.size(), 2u);
    EXPECT_TRUE(shortRead.lastRecordShort);
    EXPECT_EQ(shortRead.records[1], (TransverterRecord{"50.1", "*", "", ""}));

    std::vector<BeaconRecord> many(23, BeaconRecord{"144.1", ""});
    const auto big = readBeaconRecords(writeBeaconRecords(many), 21);
    EXPECT_EQ(big.records.size(), 21u);
    EXPECT_EQ(big.recordsBeyondCapacity, 2u);
    EXPECT_FALSE(big.lastRecordShort);
}

} // namespace
