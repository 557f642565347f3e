// zentrel nmea: the fixes of a recorded NMEA stream, from a file and from
// standard input.
#include "tests/logger/cli/cli_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace test = zentrel::test;

namespace {

const std::string Recording =
    "# recorded on the road\r\n"
    "$GPGGA,170834,4024.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,*70\r\n"  // good
    "$GNGGA,170836.00,3351.000,S,15112.000,E,2,11,0.8,20.0,M,,M,,*41\r\n"     // good, other talker
    "$GPGGA,170838,4024.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,*00\r\n"  // wrong checksum
    "$GPGGA,170840,4024.623,N,07512.139,W,0,00,,,M,,M,,\r\n"                  // no fix
    "$GPGGA,170842,0,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,\r\n"            // no latitude
    "$GPRMC,225446,A,4916.45,N,12311.12,W,024.5,328.3,110301,020.3,E\r\n"      // not GGA
    "\xb5\x62\x01\x07 binary\r\n"
    "$GPGGA,170844,4916.450,N,12311.120,W,1,05,1.5,130.2,M,-34.0,M,,";        // last line, no end

} // namespace

TEST(ZentrelNmea, PrintsEachAcceptedFixAndCountsTheRest)
{
    test::TempFolder folder;
    folder.write("drive.nmea", Recording);
    const auto r = test::zentrel({"nmea", (folder / "drive.nmea").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "170834 40.41038 -75.20232 FN20jj\n"
                     "170836 -33.85000 151.20000 QF56od\n"
                     "170844 49.27417 -123.18533 CN89jg\n");
    EXPECT_EQ(r.err, "fixes 3, skipped 6\n");
}

TEST(ZentrelNmea, ReadsStandardInputAndRefusesWhatItCannotRead)
{
    test::TempFolder folder;
    folder.write("drive.nmea", Recording);
    const auto piped = test::shellRun("'" ZENTREL_CLI_PATH "' nmea - 2>/dev/null < '"
                                      + (folder / "drive.nmea").string() + "'");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, test::zentrel({"nmea", (folder / "drive.nmea").string()}).out);
    EXPECT_TRUE(piped.out.starts_with("170834 40.41038 -75.20232 FN20jj\n"));

    const auto missing = test::zentrel({"nmea", (folder / "none.nmea").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("none.nmea"), std::string::npos);
    EXPECT_EQ(test::zentrel({"nmea"}).status, 2);
    EXPECT_EQ(test::zentrel({"nmea", folder.path().string()}).status, 2);
    EXPECT_NE(test::zentrel({"--help"}).out.find("nmea FILE|-"), std::string::npos);
}
