// The grid line ahead, against cases worked out by hand: a kilometre north
// is 1/111.19493 of a degree, a kilometre east that over cos(latitude); the
// time is the distance over the speed (30 knots = 55.56 km/h).
#include "logger/road/next_grid_line.h"

#include <gtest/gtest.h>

#include <cmath>

using zentrel::road::nextGridLine;

namespace {

struct Case {
    const char* what;
    double latitude, longitude, course, knots;
    const char* grid; // empty: nothing ahead
    const char* next;
    double km;
    long seconds;
};

const Case Cases[] = {
    // FN20 is 40..41 N, 76..74 W; its centre 40.5 N 75 W.
    {"north from the centre: half a degree", 40.5, -75.0, 0, 30, "FN20", "FN21", 55.597, 3602},
    {"east: one degree at cos 40.5", 40.5, -75.0, 90, 30, "FN20", "FN30", 84.553, 5479},
    {"south", 40.5, -75.0, 180, 30, "FN20", "FM29", 55.597, 3602},
    {"west", 40.5, -75.0, 270, 30, "FN20", "FN10", 84.553, 5479},
    {"twice the speed, half the time", 40.5, -75.0, 0, 60, "FN20", "FN21", 55.597, 1801},
    // At the equator both lines of JJ00 lie 0.5 degree away: course 45
    // meets the corner, the next square is the diagonal one.
    {"diagonal through a corner", 0.5, 1.5, 45, 30, "JJ00", "JJ11", 78.624, 5094},
    // 0.01 degree from the NE corner: east 0.01*111.195*cos(40.99)/sin 45
    // = 1.187 km comes before north 1.573 km.
    {"near a corner the nearer line wins", 40.99, -74.01, 45, 30, "FN20", "FN30", 1.187, 77},
    {"on a line heading away: a whole square", 41.0, -75.0, 0, 30, "FN21", "FN22", 111.195, 7205},
    {"on a line heading back over it: now", 41.0, -75.0, 180, 30, "FN21", "FN20", 0.0, 0},
    {"east over the 180 degree meridian", 50.5, 179.5, 90, 30, "RO90", "AO00", 35.364, 2291},
    {"west over the 180 degree meridian", 50.5, -179.5, 270, 30, "AO00", "RO90", 35.364, 2291},
    {"course 360 is north", 40.5, -75.0, 360, 30, "FN20", "FN21", 55.597, 3602},
    {"standing still", 40.5, -75.0, 90, 0.5, "", "", 0, 0},
    {"no speed at all", 40.5, -75.0, 90, 0, "", "", 0, 0},
    {"north at the pole row: no square beyond", 89.5, 10.0, 0, 30, "", "", 0, 0},
    {"off the map", 95.0, 10.0, 0, 30, "", "", 0, 0},
    {"not a number", NAN, 10.0, 0, 30, "", "", 0, 0},
};

} // namespace

TEST(NextGridLine, HandWorkedCases)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const auto ahead = nextGridLine(c.latitude, c.longitude, c.course, c.knots);
        if (*c.grid == '\0') {
            EXPECT_FALSE(ahead.has_value());
            continue;
        }
        ASSERT_TRUE(ahead.has_value());
        EXPECT_EQ(ahead->grid, c.grid);
        EXPECT_EQ(ahead->next, c.next);
        EXPECT_NEAR(ahead->km, c.km, 0.002);
        EXPECT_EQ(ahead->seconds, c.seconds);
    }
}
