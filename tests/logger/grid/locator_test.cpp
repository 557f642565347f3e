/*
 * Checks conversions between Maidenhead locators and positions in degrees, and the great-circle
 * distance. A locator gives the centre of its cell, while a position gives the six-character cell
 * that holds it, so a round trip ends at a centre rather than at the starting point. The GGA cases
 * run through the NMEA parser and decoder first, so a wrong hemisphere sign in either stage shows
 * up as a wrong grid.
 */
#include "formats/nmea.h"
#include "logger/grid/earth.h"
#include "logger/grid/locator.h"

#include <gtest/gtest.h>

namespace zentrel::grid {
namespace {

TEST(LocatorToPosition, CentresOfFieldSquareAndSubsquare)
{
    const GridPosition field = locatorToPosition("FN");
    ASSERT_TRUE(field.valid);
    EXPECT_DOUBLE_EQ(field.longitude, -70);
    EXPECT_DOUBLE_EQ(field.latitude, 45);
    // Field FN begins at -80, 40, and the digits 2 and 0 move that to -76, 40. Subsquares are 5
    // minutes wide and 2.5 high; j counts 9 and k counts 10, so the centre is 9.5/12 and 10.5/24
    // degrees further on.
    const GridPosition sub = locatorToPosition("fn20jk");
    ASSERT_TRUE(sub.valid);
    EXPECT_DOUBLE_EQ(sub.longitude, -76 + 9.5 / 12);
    EXPECT_DOUBLE_EQ(sub.latitude, 40 + 10.5 / 24);
}

TEST(IsLogLocator, FourOrSixCharactersOfARealSquare)
{
    for (const char* good : {"FN20", "fn20jk", "RR99xx", "AA00"})
        EXPECT_TRUE(isLogLocator(good)) << good;
    // A bare field is refused here although locatorToPosition accepts it. SN20 fails because
    // fields end at R, FN20yy because subsquares end at X.
    for (const char* bad : {"FN", "FN2", "FN20j", "FN20jk1", "SN20", "FN20yy", "F N2", ""})
        EXPECT_FALSE(isLogLocator(bad)) << bad;
}

TEST(PositionToLocator, CellEdgesBelongToTheCellTheyBegin)
{
    // Both ranges are half open: -180 and -90 begin a cell, 180 and 90 do not and give nullopt.
    struct Case {
        double longitude, latitude;
        std::optional<std::string> grid;
    } cases[] = {
        {-180, -90, "AA00aa"},
        {179.99999, 89.99999, "RR99xx"},
        {0, 0, "JJ00aa"},
        {-0.00001, -0.00001, "II99xx"},
        {-74, 41, "FN31aa"},             // a corner belongs to the cell it begins
        {-74.00001, 40.99999, "FN20xx"},
        {-76 + 5.0 / 60, 40 + 2.5 / 60, "FN20bb"},
        {-76 + 5.0 / 60 - 1e-5, 40 + 2.5 / 60 - 1e-5, "FN20aa"},
        {180, 0, std::nullopt},
        {0, 90, std::nullopt},
        {-180.00001, 0, std::nullopt},
        {0, -90.00001, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(positionToLocator(c.longitude, c.latitude), c.grid) << c.longitude << " " << c.latitude;
    }
}

// Positions as the receiver sends them, hemispheres included.
TEST(PositionToLocator, ReceivedPositions)
{
    struct Case {
        const char* fields; // GGA fields 2..6
        const char* grid;
    } cases[] = {
        {"4024.623,N,07512.139,W,1", "FN20jj"},
        {"3351.000,S,15112.000,E,1", "QF56od"}, // Sydney
        {"5130.000,N,00007.000,W,2", "IO91wm"}, // London
        {"5130.000,N,00007.000,E,1", "JO01bm"},
        {"4024.623,,07512.139,,1", "FN20jj"},   // letters missing: N and W
    };
    for (const auto& c : cases) {
        const auto sentence = formats::nmea::parseSentence(std::string("$GPGGA,120000,") + c.fields + ",05,1.0,10.0,M,,M,,");
        ASSERT_TRUE(sentence) << c.fields;
        const auto gga = formats::nmea::decodeGga(*sentence);
        ASSERT_TRUE(gga && gga->latitude && gga->longitude) << c.fields;
        EXPECT_EQ(positionToLocator(*gga->longitude, *gga->latitude), c.grid) << c.fields;
    }
}

TEST(GreatCircleKm, QuarterTurnAndShortHops)
{
    EXPECT_NEAR(greatCircleKm(0, 0, 0, 90), 90 * KmPerDegree, 1e-6);
    // Latitude comes first in each pair, the reverse of positionToLocator.
    EXPECT_NEAR(greatCircleKm(40, -75, 41, -75), KmPerDegree, 1e-6);
    EXPECT_NEAR(greatCircleKm(40, -75, 40, -75), 0, 1e-9);
    // Across the 180° meridian the short way round.
    EXPECT_NEAR(greatCircleKm(0, 179.5, 0, -179.5), KmPerDegree, 1e-6);
}

} // namespace
} // namespace zentrel::grid
