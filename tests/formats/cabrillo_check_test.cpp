#include "formats/cabrillo_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zentrel::formats;

namespace {

// A rover entry a current reader takes whole; line 13 is its QSO line.
std::vector<std::string> goodEntry()
{
    return {
        "START-OF-LOG: 3.0",
        "CREATED-BY: Zentrel v4.0",
        "CONTEST: ARRL-VHF-JUN",
        "CALLSIGN: K1ABC/R",
        "CATEGORY-OPERATOR: SINGLE-OP",
        "CATEGORY-STATION: ROVER-LIMITED",
        "CATEGORY-TRANSMITTER: ONE",
        "CATEGORY-POWER: LOW",
        "CLAIMED-SCORE: 12345",
        "OPERATORS: K1ABC",
        "LOCATION: CT",
        "",
        "QSO:    50 PH 2024-06-08 1805 K1ABC/R           FN20   W1XYZ             FN31",
        "END-OF-LOG:",
    };
}

std::string qso(const std::string& frequency, const std::string& mode = "PH", const std::string& date = "2024-06-08",
                const std::string& time = "1805")
{
    return "QSO: " + frequency + " " + mode + " " + date + " " + time + " K1ABC/R FN20 W1XYZ FN31";
}

std::vector<std::string> withLine(std::size_t line, const std::string& text)
{
    std::vector<std::string> lines = goodEntry();
    lines[line - 1] = text;
    return lines;
}

std::vector<std::string> without(const std::string& tag)
{
    std::vector<std::string> lines;
    for (const std::string& l : goodEntry())
        if (!l.starts_with(tag + ":"))
            lines.push_back(l);
    return lines;
}

} // namespace

TEST(CabrilloCheck, CurrentEntryHasNoDeparture) { EXPECT_TRUE(checkCabrillo(goodEntry()).empty()); }

TEST(CabrilloCheck, FrequencyTokens)
{
    const std::vector<std::string> accepted = {"50",   "70",   "144", "222", "432", "902",  "1.2G", "2.3G",
                                               "3.4G", "5.7G", "10G", "24G", "47G", "75G",  "122G", "134G",
                                               "241G", "LIGHT", "Light", "1.2g",
                                               // kHz on the HF bands, as LoTW's reader takes them
                                               "1800", "2000", "3500", "7300", "10100", "14025", "18068", "21450",
                                               "24990", "28400", "29700"};
    for (const std::string& f : accepted)
        EXPECT_TRUE(checkCabrillo(withLine(13, qso(f))).empty()) << f;

    // The old 120G and the figures of the bands beyond the list, and the
    // sprints' short figures, which are no frequency in kHz either.
    // Figures outside the HF bands, which LoTW's reader stops the file at:
    // a VHF band in MHz or kHz, a gap between bands, more digits than a
    // number holds.
    const std::vector<std::string> refused = {"120G", "76G",   "142G",   "300G",  "1.2",  "10",         "300",
                                              "120",  "6M",    "2304",   "5760",  "10368", "144200",    "50125",
                                              "1799", "2001",  "5330",   "3333333333", "99999999999999999999"};
    for (const std::string& f : refused) {
        const auto d = checkCabrillo(withLine(13, qso(f)));
        ASSERT_EQ(d.size(), 1u) << f;
        EXPECT_EQ(d[0].line, 13u);
        EXPECT_EQ(d[0].what, "QSO frequency");
        EXPECT_EQ(d[0].found, f);
    }
    EXPECT_EQ(departureText(checkCabrillo(withLine(13, qso("120G")))[0]),
              "line 13, QSO frequency \"120G\": a current reader expects one of 50 70 144 222 432 902 1.2G 2.3G "
              "3.4G 5.7G 10G 24G 47G 75G 122G 134G 241G LIGHT, or a frequency in kHz on an HF band (1800-29700)");
}

TEST(CabrilloCheck, StationCategoryValues)
{
    for (const std::string v : {"DISTRIBUTED", "FIXED", "MOBILE", "PORTABLE", "ROVER", "ROVER-LIMITED",
                                "ROVER-UNLIMITED", "EXPEDITION", "HQ", "SCHOOL", "EXPLORER", "rover-limited"})
        EXPECT_TRUE(checkCabrillo(withLine(6, "CATEGORY-STATION: " + v)).empty()) << v;

    // The words the station file has long used for the rover classes.
    for (const std::string v : {"LIMITED ROVER", "UNLIMITED ROVER", "SINGLE-OP ALL LOW", ""}) {
        const auto d = checkCabrillo(withLine(6, "CATEGORY-STATION: " + v));
        ASSERT_EQ(d.size(), 1u) << v;
        EXPECT_EQ(d[0], (CabrilloDeparture{6, "CATEGORY-STATION", v,
                                           "one of DISTRIBUTED FIXED MOBILE PORTABLE ROVER ROVER-LIMITED "
                                           "ROVER-UNLIMITED EXPEDITION HQ SCHOOL EXPLORER"}));
    }
    // The other category tags are held to their lists too.
    EXPECT_EQ(checkCabrillo(withLine(8, "CATEGORY-POWER: MEDIUM")).size(), 1u);
    EXPECT_EQ(checkCabrillo(withLine(7, "CATEGORY-TRANSMITTER: LIMITED")).size(), 0u);
    EXPECT_EQ(checkCabrillo(withLine(10, "CATEGORY-BAND: 76G")).size(), 1u);
}

TEST(CabrilloCheck, Cabrillo2TagsAndLocation)
{
    const auto section = checkCabrillo(withLine(11, "ARRL-SECTION: CT"));
    ASSERT_EQ(section.size(), 2u);
    EXPECT_EQ(section[0], (CabrilloDeparture{11, "ARRL-SECTION (a Cabrillo 2 tag)", "CT",
                                             "LOCATION: with the section (Cabrillo 3.0 has no ARRL-SECTION)"}));
    EXPECT_EQ(section[1], (CabrilloDeparture{13, "LOCATION", "", "a LOCATION: line in the header"}));
    const auto category = checkCabrillo(withLine(10, "CATEGORY: SINGLE-OP ALL LOW"));
    ASSERT_EQ(category.size(), 1u);
    EXPECT_EQ(category[0].what, "CATEGORY (a Cabrillo 2 tag)");
    EXPECT_EQ(checkCabrillo(withLine(11, "LOCATION:   ")),
              (std::vector<CabrilloDeparture>{{11, "LOCATION", "", "your ARRL section or state, e.g. LOCATION: CT"}}));
}

TEST(CabrilloCheck, MissingTagsAreReportedWhereTheHeaderEnds)
{
    for (const std::string tag :
         {"CALLSIGN", "CONTEST", "CATEGORY-OPERATOR", "CATEGORY-POWER", "CATEGORY-STATION"}) {
        const auto d = checkCabrillo(without(tag));
        ASSERT_EQ(d.size(), 1u) << tag;
        EXPECT_EQ(d[0], (CabrilloDeparture{12, tag, "", "a " + tag + ": line in the header"})) << tag;
    }
    EXPECT_EQ(departureText(checkCabrillo(without("CALLSIGN"))[0]),
              "line 12, CALLSIGN missing: a current reader expects a CALLSIGN: line in the header");
    // Optional tags may be left out.
    EXPECT_TRUE(checkCabrillo(without("CLAIMED-SCORE")).empty());
    EXPECT_EQ(checkCabrillo(withLine(4, "CALLSIGN: ")).size(), 1u);
}

TEST(CabrilloCheck, QsoDatesTimesModesAndFieldCount)
{
    struct Case {
        std::string line;
        std::string what;
        std::string found;
    };
    const Case cases[] = {
        {qso("144", "PH", "2024-13-08"), "QSO date", "2024-13-08"},
        {qso("144", "PH", "2023-02-29"), "QSO date", "2023-02-29"},
        {qso("144", "PH", "06/08/2024"), "QSO date", "06/08/2024"},
        {qso("144", "PH", "2024-6-8"), "QSO date", "2024-6-8"},
        {qso("144", "PH", "2024-06-08", "2400"), "QSO time", "2400"},
        {qso("144", "PH", "2024-06-08", "18:05"), "QSO time", "18:05"},
        {qso("144", "PH", "2024-06-08", "185"), "QSO time", "185"},
        {qso("144", "SSB"), "QSO mode", "SSB"},
        {"QSO:   144 PH 2024-06-08 1805 K1ABC/R FN20 W1XYZ", "QSO fields", "7 fields"},
        {"QSO:   144 PH 2024-06-08 1805 K1ABC/R FN20 W1XYZ FN31 0", "QSO fields", "9 fields"},
    };
    for (const Case& c : cases) {
        const auto d = checkCabrillo(withLine(13, c.line));
        ASSERT_EQ(d.size(), 1u) << c.line;
        EXPECT_EQ(d[0].line, 13u) << c.line;
        EXPECT_EQ(d[0].what, c.what) << c.line;
        EXPECT_EQ(d[0].found, c.found) << c.line;
    }
    EXPECT_TRUE(checkCabrillo(withLine(13, qso("144", "CW", "2024-02-29", "2359"))).empty());
}

TEST(CabrilloCheck, StartAndEndOfLog)
{
    EXPECT_EQ(checkCabrillo(withLine(1, "START-OF-LOG: 2.0")),
              (std::vector<CabrilloDeparture>{{1, "START-OF-LOG", "2.0", "version 3.0"}}));
    const auto noStart = checkCabrillo(withLine(1, "CREATED-BY: x"));
    ASSERT_EQ(noStart.size(), 1u);
    EXPECT_EQ(noStart[0].expected, "START-OF-LOG: 3.0 as the first line");

    std::vector<std::string> cut = goodEntry();
    cut.pop_back(); // a file that ends before END-OF-LOG:
    EXPECT_EQ(checkCabrillo(cut), (std::vector<CabrilloDeparture>{
                                      {13, "END-OF-LOG", "", "END-OF-LOG: as the last line"}}));

    std::vector<std::string> trailing = goodEntry();
    trailing.push_back("QSO:    50 PH 2024-06-08 1806 K1ABC/R FN20 W1XYZ FN31");
    ASSERT_EQ(checkCabrillo(trailing).size(), 1u);
    EXPECT_EQ(checkCabrillo(trailing)[0].line, 15u);

    EXPECT_EQ(checkCabrillo(std::vector<std::string>{}).size(), 1u);
    EXPECT_EQ(checkCabrillo(withLine(10, "just some words"))[0].what, "line");
}
