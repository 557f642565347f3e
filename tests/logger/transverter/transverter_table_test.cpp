// The logger's IF display: the band line, the PLL counter entry and the "F"
// command on the default table and on hand-made rows.
#include "formats/transverter_file.h"
#include "logger/transverter/transverter_table.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// Band index and name as the logger counts bands.
struct Band {
    int index;
    const char* name;
};
constexpr Band B50{1, "50"}, B144{2, "144"}, B432{4, "432"}, B5760{9, "5760"}, B10368{10, "10368"}, B24G{11, "24G"},
    B120G{14, "120G"}, BLaser{18, "Laser"};

class Transverter : public ::testing::Test {
protected:
    test::TempFolder folder;
    transverter::TransverterTable table;

    void load(std::vector<formats::TransverterRecord> records)
    {
        folder.write("XTALX.DAT", formats::writeTransverterRecords(records));
        ASSERT_EQ(table.load(folder.path()), "");
    }
    void loadDefault() { load(formats::defaultTransverterRecords("06-10-2026", "K1ABC")); }
};

TEST_F(Transverter, BandLinesOfTheDefaultTable)
{
    loadDefault();
    EXPECT_EQ(table.recordCount(), 14u);
    struct Case {
        Band band;
        const char* text;
    } cases[] = {
        {B50, "50.100 = 50.100 IF"},          {B144, "144.200 = 144.200 IF"},
        {B5760, "5760.100 = 144.100 IF"},     {B10368, "10368.100 = 144.100 IF"},
        {B24G, "24192.100 = 903.100"},        {B120G, ""},
        {BLaser, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.ifDialText(c.band.index, c.band.name), c.text) << c.band.name;
}

TEST_F(Transverter, StarsMissingRowsAndAnEmptyFile)
{
    auto records = formats::defaultTransverterRecords("06-10-2026", "");
    records[4].ifFreq = "*";
    records.resize(10); // up to 5760 only
    load(records);
    EXPECT_EQ(table.ifDialText(B432.index, B432.name), "432.100 = * IF");
    EXPECT_EQ(table.ifDialText(B10368.index, B10368.name), "no data");
    EXPECT_EQ(table.ifDialText(B24G.index, B24G.name), "no data");

    folder.write("XTALX.DAT", "");
    EXPECT_EQ(table.load(folder.path()), "");
    EXPECT_EQ(table.recordCount(), 0u);
    EXPECT_EQ(table.ifDialText(B144.index, B144.name), "");
    EXPECT_FALSE(table.dialForFrequency("F125", B144.index, B144.name));
}

TEST_F(Transverter, PllCounterReading)
{
    loadDefault();
    EXPECT_FALSE(table.pllOf(B144.index)); // a crystal band has no PLL entry
    ASSERT_EQ(table.pllOf(B5760.index), "93.600002");
    EXPECT_EQ(table.enterPllReading(B5760.index, "93.6001"), "5760.1 = 144.094 IF");
    EXPECT_EQ(table.pllOf(B5760.index), "93.6001");

    // Meanwhile IFDIAL changed another band; both changes survive the exit.
    auto edited = formats::defaultTransverterRecords("06-10-2026", "K1ABC");
    edited[1].ifFreq = "28.100";
    folder.write("XTALX.DAT", formats::writeTransverterRecords(edited));
    ASSERT_TRUE(table.saveReadings(folder.path()));
    edited[9].pll = "93.6001";
    EXPECT_EQ(folder.read("XTALX.DAT"), formats::writeTransverterRecords(edited));
}

TEST_F(Transverter, dialForFrequency)
{
    auto records = formats::defaultTransverterRecords("06-10-2026", "");
    records[4].ifFreq = "144.098"; // 432 through a 2 m IF, dial a little low
    records[3].ifFreq = "28.050";  // 222 through a 10 m IF, dial a little low
    load(records);
    struct Case {
        const char* command;
        Band band;
        const char* text;
    } cases[] = {
        {"F125", B144, "144.125 = 144.125 IF"},
        {"F125", B10368, "10368.125 = 144.125 IF"},
        {"F12", B50, "50.120 = 50.120 IF"},
        {"F125", B432, "432.125 = 144.123 IF"},
        {"F125", B24G, "24192.125 = 903.125"},
        {"F150", Band{3, "222"}, "222.150 = 28.100 IF"},
        // Leaving the IF's megahertz carries into it rather than showing "28-.040".
        {"F010", Band{3, "222"}, "222.010 = 27.960 IF"},
        {"F000", Band{3, "222"}, ""},
    };
    for (const auto& c : cases) {
        const auto text = table.dialForFrequency(c.command, c.band.index, c.band.name);
        EXPECT_EQ(text.value_or(""), c.text) << c.command << " on " << c.band.name;
    }
}

TEST_F(Transverter, LoadCreatesTheFileAndReportsWhatItLeftOut)
{
    EXPECT_EQ(table.load(folder.path()), "");
    EXPECT_TRUE(folder.exists("Xtalx.dat"));
    std::vector<formats::TransverterRecord> tooMany(17, formats::TransverterRecord{"1", "*", "*", "1"});
    folder.write("Xtalx.dat", formats::writeTransverterRecords(tooMany));
    EXPECT_NE(table.load(folder.path()).find("2 records more"), std::string::npos);
    EXPECT_EQ(table.recordCount(), 15u);
    EXPECT_TRUE(table.partlyRead());
}

} // namespace
