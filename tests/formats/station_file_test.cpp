#include "formats/station_file.h"

#include <gtest/gtest.h>

#include "formats/text_file.h"
#include "tests/support/temp_folder.h"

using namespace zentrel::formats;
using zentrel::test::TempFolder;

namespace {

TEST(StationFile, EmptyOrMissingFileGivesTheDefaults)
{
    const StationRecord expected{.call = "urCall-R",
                                 .name = "Name",
                                 .address = "Address",
                                 .city = "City, ST Zip",
                                 .club = "",
                                 .grid = "FN20jk",
                                 .power = "LOW",
                                 .section = "EPA",
                                 .backupPath = "OFF",
                                 .category = "LIMITED ROVER",
                                 .operators = "",
                                 .spare = "spare",
                                 .utcOffset = "0"};
    TempFolder folder;
    folder.write("RName.dat", "");
    for (const char* name : {"RName.dat", "missing.dat"}) {
        StationRecord r;
        r.call = "K1ABC";
        ASSERT_TRUE(loadStationFile(folder / name, r)) << name;
        EXPECT_EQ(r, expected) << name;
    }
}

TEST(StationFile, WritesThirteenQuotedLinesAndReadsThemBack)
{
    StationRecord r = defaultStationRecord();
    r.call = "K1ABC-R";
    r.club = "Ostley ARC";
    r.backupPath = "E:\\";
    r.utcOffset = "-5";
    TempFolder folder;
    ASSERT_TRUE(saveStationFile(folder / "RName.dat", r));
    EXPECT_EQ(folder.read("RName.dat"),
              "\"K1ABC-R\"\r\n\"Name\"\r\n\"Address\"\r\n\"City, ST Zip\"\r\n\"Ostley ARC\"\r\n\"FN20jk\"\r\n"
              "\"LOW\"\r\n\"EPA\"\r\n\"E:\\\"\r\n\"LIMITED ROVER\"\r\n\"\"\r\n\"spare\"\r\n\"-5\"\r\n");
    StationRecord back;
    ASSERT_TRUE(loadStationFile(folder / "RName.dat", back));
    EXPECT_EQ(back, r);
}

TEST(StationFile, ShortOrLongFilesFillOnlyTheFieldsTheyReach)
{
    StationRecord r = defaultStationRecord();
    EXPECT_EQ(parseStationFile("\"W2XYZ\"\r\n\"Ann\"\r\n", r), 2);
    EXPECT_EQ(r.call, "W2XYZ");
    EXPECT_EQ(r.name, "Ann");
    EXPECT_EQ(r.address, "Address");

    std::string fourteen;
    for (int i = 1; i <= 14; ++i)
        fourteen += "\"f" + std::to_string(i) + "\"\r\n";
    EXPECT_EQ(parseStationFile(fourteen, r), StationFieldCount);
    EXPECT_EQ(r.utcOffset, "f13");
}

TEST(StationFile, QuotesAndLineEndsInAFieldDoNotShiftTheOthers)
{
    StationRecord r = defaultStationRecord();
    r.name = "Al \"Rover\"\r\nSmith";
    StationRecord back;
    EXPECT_EQ(parseStationFile(joinCrLf(stationFileLines(r)), back), StationFieldCount);
    EXPECT_EQ(back.name, "Al Rover  Smith");
    EXPECT_EQ(back.utcOffset, "0");
}

} // namespace
