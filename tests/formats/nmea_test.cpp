#include "formats/nmea.h"

#include <gtest/gtest.h>


using namespace zentrel::formats::nmea;

TEST(Nmea, ThePaperSampleDecodesAsItStands)
{
    const auto rmc = parseSentence("$GPRMC,225446,A,4916.45,N,12311.12,W,024.5,328.3,110301,020.3,*69",
                                   ChecksumRule::Ignore);
    ASSERT_TRUE(rmc);
    const auto r = decodeRmc(*rmc);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->time, "225446");
    EXPECT_TRUE(r->valid);
    EXPECT_NEAR(*r->speedKnots * 1.1508, 28.2, 0.05);
    EXPECT_NEAR(*r->course, 328.3, 1e-9);
    EXPECT_EQ(r->date, "110301");

    const auto gga = parseSentence("$GPGGA,170834,4024.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M, ,*75",
                                   ChecksumRule::Ignore);
    ASSERT_TRUE(gga);
    const auto g = decodeGga(*gga);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->valid);
    EXPECT_EQ(g->satellites, 8);
    EXPECT_EQ(g->latitudeText, "4024.623");
    EXPECT_EQ(g->longitudeText, "07512.139");
    EXPECT_NEAR(*g->altitudeMetres * 3.28084, 427.2, 0.05);
    EXPECT_EQ(withChecksum("$GPGGA,170834,4024.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,"),
              "$GPGGA,170834,4024.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,*70");
    // The sample's made-up checksums do not pass a real check.
    EXPECT_FALSE(parseSentence("$GPGGA,170834,4024.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M, ,*75"));
}

TEST(Nmea, SentencesAreCheckedAndAnyTalkerIsTaken)
{
    const std::string gga = "$GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
    struct Case {
        std::string line;
        bool accepted;
        const char* talker;
    } cases[] = {
        {withChecksum(gga), true, "GN"},
        {withChecksum("$GPGGA" + gga.substr(6)), true, "GP"},
        {withChecksum("$GLRMC,1,A"), true, "GL"},
        {withChecksum("$GARMC,1,A"), true, "GA"},
        {withChecksum("$GBGGA,1"), true, "GB"},
        {gga, true, "GN"},                          // no checksum: nothing to check
        {"garbage" + withChecksum(gga), true, "GN"}, // noise before the "$"
        {gga + "*00", false, ""},                   // wrong checksum
        {gga + "*", false, ""},
        {gga + "*ZZ", false, ""},
        {"$GPGGA", false, ""},
        {"GPGGA,1,2", false, ""},
        {"$gpgga,1,2", false, ""},
        {"$GP\x01GA,1", false, ""},
        {std::string("$GPGGA,\xff,1"), false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        const auto s = parseSentence(c.line);
        EXPECT_EQ(s.has_value(), c.accepted) << c.line;
        if (s && c.accepted) {
            EXPECT_EQ(s->talker, c.talker) << c.line;
        }
    }
}

TEST(Nmea, HemispheresAndFixQualityAreHonoured)
{
    struct Case {
        std::string fields; // GGA fields 2..6
        std::optional<double> latitude, longitude;
        bool valid;
    } cases[] = {
        {"4024.623,N,07512.139,W,1", 40.41038, -75.20232, true},
        {"3351.000,S,15112.000,E,1", -33.85, 151.2, true},    // Sydney
        {"5130.000,N,00007.000,W,2", 51.5, -0.116667, true},   // London
        {"5130.000,N,00007.000,E,1", 51.5, 0.116667, true},
        {"4024.623,,07512.139,,1", 40.41038, -75.20232, true}, // letters missing: N and W
        {"4024.623,N,07512.139,W,0", 40.41038, -75.20232, false},
        {"4024.623,N,07512.139,W,", 40.41038, -75.20232, false},
        {"0,N,07512.139,W,1", std::nullopt, -75.20232, true},
        {",N,07512.139,W,1", std::nullopt, -75.20232, true},
        {"4024.623,N,0,W,1", 40.41038, std::nullopt, true},
        {"9500.000,N,07512.139,W,1", std::nullopt, -75.20232, true}, // out of range
        {"4075.000,N,07512.139,W,1", std::nullopt, -75.20232, true}, // 75 minutes
        {"40x4.623,N,07512.139,W,1", std::nullopt, -75.20232, true},
        {"4024.623,Q,07512.139,W,1", std::nullopt, -75.20232, true},
        {"4024.623,N,18500.000,E,1", 40.41038, std::nullopt, true},
    };
    for (const auto& c : cases) {
        const auto s = parseSentence("$GPGGA,120000," + c.fields + ",05,1.0,10.0,M,,M,,");
        ASSERT_TRUE(s) << c.fields;
        const auto g = decodeGga(*s);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->valid, c.valid) << c.fields;
        EXPECT_EQ(g->latitude.has_value(), c.latitude.has_value()) << c.fields;
        EXPECT_EQ(g->longitude.has_value(), c.longitude.has_value()) << c.fields;
        if (g->latitude && c.latitude) {
            EXPECT_NEAR(*g->latitude, *c.latitude, 1e-5) << c.fields;
        }
        if (g->longitude && c.longitude) {
            EXPECT_NEAR(*g->longitude, *c.longitude, 1e-5) << c.fields;
        }
    }
    const auto voidRmc = decodeRmc(*parseSentence("$GNRMC,225446,V,,,,,,,110301,,"));
    ASSERT_TRUE(voidRmc);
    EXPECT_FALSE(voidRmc->valid);
    EXPECT_FALSE(voidRmc->course);
}

TEST(Nmea, LinesCutByTheEdgeOfAReadAreCompleted)
{
    const std::string rmc = withChecksum("$GPRMC,225446,A,4916.45,N,12311.12,W,024.5,328.3,110301,020.3,E");
    const std::string gga = withChecksum("$GPGGA,170834,4024.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,");
    const std::string stream = rmc + "\r\n" + gga + "\r\n";
    // Every place a read can end gives the same two sentences.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        LineAssembler assembler;
        auto lines = assembler.feed(stream.substr(0, cut));
        const auto rest = assembler.feed(stream.substr(cut));
        lines.insert(lines.end(), rest.begin(), rest.end());
        ASSERT_EQ(lines.size(), 2u) << cut;
        EXPECT_EQ(lines[0], rmc);
        EXPECT_EQ(lines[1], gga);
    }
}

TEST(Nmea, GarbageAndOverlongLinesAreDropped)
{
    LineAssembler assembler;
    std::string binary(5000, '\xb5');
    auto lines = assembler.feed(binary);
    EXPECT_TRUE(lines.empty());
    EXPECT_LE(assembler.pending().size(), MaxLineLength);
    // The over-long line is dropped up to its end; the next line is whole.
    lines = assembler.feed("\n$GPGGA,1\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "$GPGGA,1");
    // Binary bytes ahead of a "$" on the same line do not spoil it.
    lines = assembler.feed("\xb5\x62\x01$GPRMC,1\r\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "$GPRMC,1");
}
