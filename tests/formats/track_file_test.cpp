// The tracking file read back: degrees and minutes, torn and garbled lines.
#include "formats/track_file.h"

#include <gtest/gtest.h>

using namespace zentrel::formats;

TEST(TrackFile, ValuesAreDegreesAndMinutes)
{
    struct Case {
        const char* text;
        bool ok;
        double degrees;
    };
    const Case cases[] = {
        {"40.24623", true, 40 + 24.623 / 60}, // the recorder's own example
        {"-75.12139", true, -(75 + 12.139 / 60)},
        {"40.5", true, 40 + 50.0 / 60},        // trailing zeros are dropped when written
        {"40", true, 40},
        {"-0.3", true, -0.5},
        {"40.60", false, 0}, // sixty minutes is no minute value
        {"40.4x", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1234.5", false, 0},
    };
    for (const Case& c : cases) {
        double degrees = -999;
        EXPECT_EQ(degreesFromTrackValue(c.text, degrees), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(degrees, c.degrees, 1e-9) << c.text;
        }
    }
}

TEST(TrackFile, GoodSamplesSurviveTornAndGarbledLines)
{
    const std::string text = "40.24623,-75.12139,FN20jj,2026-12-14,2254\r\n"
                             "0,0,0,0,0\r\n"
                             "40.2x,-75.1,FN20,2026-12-14,2255\r\n" // garbled digit
                             "40.25,-75.1,FN20jj,2026-13-14,2256\r\n" // month 13
                             "40.25,-75.1,FN20jj,2026-12-14,2460\r\n" // no time of day
                             "40.25,-75.1,FN20jj,2026-12-14\r\n"      // a field short
                             "\r\n"
                             "40.3,-75,FN20kk,2026-12-14,2300\n"      // bare LF
                             "40.31,-75.0,FN20kk,2026-12-14,23";      // torn: no line end
    const TrackReading reading = readTrackText(text);
    ASSERT_EQ(reading.samples.size(), 2u);
    EXPECT_NEAR(reading.samples[0].latitude, 40.41038333, 1e-6);
    EXPECT_NEAR(reading.samples[0].longitude, -75.20231667, 1e-6);
    EXPECT_EQ(reading.samples[0].grid, "FN20jj");
    EXPECT_EQ(reading.samples[0].date, "2026-12-14");
    EXPECT_EQ(reading.samples[0].time, "2254");
    EXPECT_NEAR(reading.samples[1].latitude, 40.5, 1e-9);
    EXPECT_EQ(reading.badLines, (std::vector<int>{3, 4, 5, 6, 9}));
}
