// "Xtalx.dat" and "Beacon.dat": fields, defaults, short and oversized files.
#include "formats/transverter_file.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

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

// The files as IFDIAL and the logger exchange them, typed out by hand from
// the layout: what the writer makes must be these bytes, and what the
// readers take from them must be these values.
TEST(TransverterFile, TheHandWrittenDefaultFilesAreWhatBothProgramsWriteAndRead)
{
    const std::string table = zentrel::test::readFileBytes(zentrel::test::testData("Xtalx.dat"));
    EXPECT_EQ(writeTransverterRecords(defaultTransverterRecords("06-10-2026", "K1ABC")), table);
    const auto read = readTransverterRecords(table, 21);
    ASSERT_EQ(read.records.size(), 14u);
    EXPECT_FALSE(read.lastRecordShort);
    EXPECT_EQ(read.records[0], (TransverterRecord{"IFDIAL ini", "KELVARN/Zentrel utility", "06-10-2026", "K1ABC"}));
    EXPECT_EQ(read.records[3], (TransverterRecord{"222.1", "*", "*", "28.100"}));
    EXPECT_EQ(read.records[9], (TransverterRecord{"5760.1", "60", "93.600002", "*"}));
    EXPECT_EQ(read.records[13], (TransverterRecord{"75976.1", "715", "91.7594405", "*"}));

    const std::string beacons = zentrel::test::readFileBytes(zentrel::test::testData("Beacon.dat"));
    EXPECT_EQ(writeBeaconRecords(defaultBeaconRecords()), beacons);
    const auto pairs = readBeaconRecords(beacons, 21).records;
    ASSERT_EQ(pairs.size(), 11u);
    EXPECT_EQ(pairs[0], (BeaconRecord{"50.080", ""}));
    EXPECT_EQ(pairs[9], (BeaconRecord{"10368.200", ""}));
    EXPECT_EQ(pairs[10], (BeaconRecord{"", ""}));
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
