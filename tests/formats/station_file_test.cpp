#include "formats/station_file.h"

#include <gtest/gtest.h>

#include "formats/text_file.h"
#include "tests/support/temp_folder.h"

using namespace zentrel::formats;
using zentrel::test::TempFolder;

namespace {

TEST(StationFile, EmptyOrMissingFileGivesTheDefaults)
{
    const std::vector<std::string> expected{"urCall-R", "Name",  "Address",       "City, ST Zip", "",
                                            "FN20jk",   "LOW",   "EPA",           "OFF",          "LIMITED ROVER",
                                            "",         "spare", "0"};
    TempFolder folder;
    folder.write("RName.dat", "");
    for (const char* name : {"RName.dat", "missing.dat"}) {
        StationRecord r;
        r.field(StationCall) = "K1ABC";
        ASSERT_TRUE(loadStationFile(folder / name, r)) << name;
        EXPECT_EQ(std::vector<std::string>(r.fields.begin() + 1, r.fields.end()), expected) << name;
    }
}

TEST(StationFile, WritesThirteenQuotedLinesAndReadsThemBack)
{
    StationRecord r = defaultStationRecord();
    r.field(StationCall) = "K1ABC-R";
    r.field(StationClub) = "Ostley ARC";
    r.field(StationBackupPath) = "E:\\";
    r.field(StationUtcOffset) = "-5";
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
    EXPECT_EQ(r.field(StationCall), "W2XYZ");
    EXPECT_EQ(r.field(StationName), "Ann");
    EXPECT_EQ(r.field(StationAddress), "Address");

    std::string fourteen;
    for (int i = 1; i <= 14; ++i)
        fourteen += "\"f" + std::to_string(i) + "\"\r\n";
    EXPECT_EQ(parseStationFile(fourteen, r), StationFieldCount);
    EXPECT_EQ(r.field(StationUtcOffset), "f13");
}

TEST(StationFile, QuotesAndLineEndsInAFieldDoNotShiftTheOthers)
{
    StationRecord r = defaultStationRecord();
    r.field(StationName) = "Al \"Rover\"\r\nSmith";
    StationRecord back;
    EXPECT_EQ(parseStationFile(joinCrLf(stationFileLines(r)), back), StationFieldCount);
    EXPECT_EQ(back.field(StationName), "Al Rover  Smith");
    EXPECT_EQ(back.field(StationUtcOffset), "0");
}

} // namespace
