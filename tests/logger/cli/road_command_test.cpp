// zentrel nextgrid and zentrel route: the grid line ahead of recorded
// fixes, and the route plan as the schedule to post.
#include "formats/nmea.h"
#include "tests/logger/cli/cli_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace test = zentrel::test;
using zentrel::formats::nmea::withChecksum;

TEST(ZentrelNextGrid, OneLinePerValidMovingFix)
{
    test::TempFolder folder;
    folder.write("drive.nmea",
                 withChecksum("$GPRMC,120000,A,4030.000,N,07500.000,W,30.0,0.0,140626,,") + "\r\n" +   // north
                     withChecksum("$GNRMC,120002.00,A,4030.000,N,07500.000,W,30.0,90.0,140626,,,A") + "\r\n" +
                     withChecksum("$GPRMC,120004,V,4030.000,N,07500.000,W,30.0,90.0,140626,,") + "\r\n" + // void
                     withChecksum("$GPRMC,120006,A,4030.000,N,07500.000,W,0.4,90.0,140626,,") + "\r\n" +  // standing
                     withChecksum("$GPRMC,120008,A,4030.000,N,07500.000,W,30.0,,140626,,") + "\r\n" +     // no course
                     "$GPRMC,120010,A,4030.000,N,07500.000,W,30.0,0.0,140626,,*00\r\n" +                  // bad checksum
                     withChecksum("$GPGGA,120012,4030.000,N,07500.000,W,1,08,1.0,10.0,M,,M,,") + "\r\n" +
                     withChecksum("$GPRMC,120014,A,5030.000,N,17930.000,E,30.0,90.0,140626,,"));          // no line end
    const auto r = test::zentrel({"nextgrid", (folder / "drive.nmea").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "120000 FN20 FN21 55.6 3602\n"
                     "120002 FN20 FN30 84.6 5479\n"
                     "120014 RO90 AO00 35.4 2291\n");
    EXPECT_EQ(test::zentrel({"nextgrid", (folder / "missing.nmea").string()}).status, 2);
    EXPECT_EQ(test::zentrel({"nextgrid"}).status, 2);
}

TEST(ZentrelRoute, PrintsTheScheduleAndNamesTheWrongLines)
{
    test::TempFolder folder;
    folder.write("RoutePlan.txt", "# Saturday\r\nFN20 1800 1930 50 144 432\r\nFN21 2575 144\r\nFN21jk 2015 144 1296\r\n");
    const auto r = test::zentrel({"route", (folder / "RoutePlan.txt").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "FN20    18:00-19:30 UTC  50 144 432\n"
                     "FN21jk  20:15       UTC  144 1296\n");
    EXPECT_NE(r.err.find("line 3: \"FN21 2575 144\": the arrival time"), std::string::npos) << r.err;
    folder.write("good.txt", "FN20 1800\r\n");
    const auto good = test::zentrel({"route", (folder / "good.txt").string()});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "FN20    18:00       UTC\n");
    EXPECT_EQ(test::zentrel({"route", (folder / "none.txt").string()}).status, 2);
}
