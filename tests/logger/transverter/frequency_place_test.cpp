// The band a dial reading stands for, through a hand-written rover table:
// 50, 144 and 432 direct, 222 on a 28 MHz IF, 903 to 10368 on 144 MHz IFs,
// 5760 from a PLL oscillator and 2304 without numbers.
#include "logger/transverter/frequency_place.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace zentrel::transverter {
namespace {

class FrequencyPlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("Xtalx.dat", test::readFileBytes(test::testData("rover_xtalx.dat")));
        ASSERT_EQ(table.load(folder.path()), "");
    }
    test::TempFolder folder;
    TransverterTable table;
};

TEST_F(FrequencyPlaceTest, TheBandInUseTakesItsIfThenTheBandsThemselvesThenTheOneIfThatFits)
{
    struct Case {
        int bandInUse;
        double dialMhz;
        std::optional<FrequencyPlace> expected;
    };
    const Case cases[] = {
        {10, 144.100, FrequencyPlace{10, 10368.100}}, // the 10368 transverter in use
        {10, 144.174, FrequencyPlace{10, 10368.174}},
        {2, 144.100, FrequencyPlace{2, 144.100}},      // direct
        {4, 144.100, FrequencyPlace{2, 144.100}},      // 432 is direct: a 144 dial is 144
        {3, 28.125, FrequencyPlace{3, 222.125}},       // 222 in use, on its 28 MHz IF
        {2, 28.125, FrequencyPlace{3, 222.125}},       // only 222 has a 28 MHz IF
        {2, 10368.174, FrequencyPlace{10, 10368.174}}, // a band frequency reported as such
        {9, 144.100, FrequencyPlace{9, 5760.10012}},   // 5760 on its PLL oscillator (IF 144.09988)
        {7, 144.100, FrequencyPlace{2, 144.100}},      // 2304 has no row: the dial is 144 itself
        {1, 14.074, std::nullopt},                     // no band, no IF
        {1, 0, std::nullopt},
        {18, 7.0, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto place = placeFrequency(table, c.bandInUse, c.dialMhz);
        ASSERT_EQ(place.has_value(), c.expected.has_value()) << c.bandInUse << " " << c.dialMhz;
        if (place) {
            EXPECT_EQ(place->band, c.expected->band) << c.dialMhz;
            EXPECT_NEAR(place->bandMhz, c.expected->bandMhz, 1e-6) << c.dialMhz;
        }
    }
}

TEST_F(FrequencyPlaceTest, TheRigIsSetToTheDialOfTheCallingFrequency)
{
    EXPECT_NEAR(*callingDial(table, 10), 144.100, 1e-9);
    EXPECT_NEAR(*callingDial(table, 3), 28.100, 1e-9);
    EXPECT_NEAR(*callingDial(table, 9), 5760.100 - 60 * 93.600002, 1e-6); // from the PLL
    EXPECT_FALSE(callingDial(table, 7));  // a row without numbers
    EXPECT_FALSE(callingDial(table, 11)); // no row at all
}

} // namespace
} // namespace zentrel::transverter
