#include "formats/cabrillo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>

using namespace zentrel::formats;

namespace {

TEST(Cabrillo, ContestNameByCodeAndSprintKind)
{
    struct Case {
        std::string code;
        std::string title;
        std::string name;
        FrequencyStyle style;
    };
    const Case cases[] = {
        {"01", "2025 ARRL January VHF Sweepstakes", "ARRL-VHF-JAN", FrequencyStyle::G},
        {"02", "2024 ARRL June VHF QSO Party", "ARRL-VHF-JUN", FrequencyStyle::G},
        {"3", "2024 ARRL August UHF Contest", "ARRL-UHF-AUG", FrequencyStyle::G},
        {"04", "2024 ARRL September VHF QSO Party", "ARRL-VHF-SEP", FrequencyStyle::G},
        {"05", "2024 903-MHz and up Sprint", "903&UP-SPRINT", FrequencyStyle::Plain},
        {"05", "2024 All Band Sprint", "SPRINT", FrequencyStyle::Plain},
        {"05", "2024 Microwave Sprint", "MICROWAVE-SPRINT", FrequencyStyle::Plain},
        {"5", "2024 50-MHz Sprint", "50MHZ-SPRINT", FrequencyStyle::Plain},
        {"06", "2024 432-MHz Sprint", "VHF-SPRINT-432MHZ-SPRING", FrequencyStyle::Plain},
        {"06", "2024 903-MHz and up Sprint", "VHF-SPRINT-MICROWAVE-SPRING", FrequencyStyle::Plain},
        {"07", "2024 144-MHz Sprint", "VHF-FALL-144MHZ-SPRINT", FrequencyStyle::Plain},
        {"07", "2024 Microwave Sprint", "VHF-FALL-MICROWAVE-SPRINT", FrequencyStyle::Plain},
        {"0", "2024 Something else", "ARRL-VHF-JAN", FrequencyStyle::Plain},
        {"", "", "ARRL-VHF-JAN", FrequencyStyle::Plain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cabrilloContest(c.code, c.title), (CabrilloContest{c.name, c.style})) << c.code << " " << c.title;
}

TEST(Cabrillo, CallsignTurnsTheRoverSuffixIntoASlash)
{
    const std::pair<std::string, std::string> cases[] = {
        {"K1ABC-R", "K1ABC/R"},
        {"K1ABC_R", "K1ABC/R"},
        {"VE-1AB-R", "VE-1AB/R"}, // a "-" before the fifth character stays
        {"W1AW-R-2", "W1AW/R-2"}, // only the first one
        {"W9ROV-R_X", "W9ROV/R/X"},
        {"K1ABC", "K1ABC"},
        {"", ""},
    };
    for (const auto& [call, text] : cases)
        EXPECT_EQ(cabrilloCallsign(call), text) << call;
}

TEST(Cabrillo, FileNameStaysInTheFolder)
{
    EXPECT_EQ(cabrilloFileName("K1ABC-R"), "K1ABC-R.log");
    EXPECT_EQ(cabrilloFileName("../../etc/K1ABC"), "..-..-etc-K1ABC.log");
    EXPECT_EQ(cabrilloFileName("K1ABC\\R"), "K1ABC-R.log");
    EXPECT_EQ(cabrilloFileName(".."), "...log");
    EXPECT_EQ(cabrilloFileName(std::string("K1\0AB", 5)), "K1-AB.log");
}

TEST(Cabrillo, ClaimedScoreIsAPlainInteger)
{
    const std::pair<long long, std::string> cases[] = {
        {12345, "12345"}, {1234567, "1234567"}, {987, "987"}, {0, ""}, {5000000000LL, "5000000000"},
    };
    for (const auto& [score, text] : cases)
        EXPECT_EQ(claimedScoreText(score), text) << score;
}

TEST(Cabrillo, FrequencyFieldInBothStyles)
{
    struct Case {
        std::string band;
        std::string g;
        std::string plain;
    };
    const Case cases[] = {
        {"50", "   50", "   50"},     {"903", "  902", "  902"}, {"902", "  902", "  902"},
        {"1296", " 1.2G", "  1.2"},   {"5760", " 5.7G", "  5.7"}, {"10368", "  10G", "   10"},
        {"24G", "24G", "   24"},      {"300G", "300G", "  300"},  {"Laser", " 300G", "  300"},
        {"120G", "122G", "  122"},    {"76G", "76G", "   76"},
        {"LASER ", " 300G", "  300"}, {"laser", " 300G", "  300"}, {"6M", "6M", "6M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cabrilloFrequency(c.band, FrequencyStyle::G), c.g) << c.band;
        EXPECT_EQ(cabrilloFrequency(c.band, FrequencyStyle::Plain), c.plain) << c.band;
    }
}

TEST(Cabrillo, BandWordsOfCabrillo3InEveryContest)
{
    const std::pair<std::string, std::string> cases[] = {
        {"50", "   50"},   {"144", "  144"},  {"222", "  222"},  {"432", "  432"},  {"903", "  902"},
        {"1296", " 1.2G"}, {"2304", " 2.3G"}, {"3456", " 3.4G"}, {"5760", " 5.7G"}, {"10368", "  10G"},
        {"24G", "  24G"},  {"47G", "  47G"},  {"76G", "  75G"},  {"120G", " 122G"}, {"142G", " 134G"},
        {"241G", " 241G"}, {"300G", " 300G"}, {"Laser", "LIGHT"}, {" laser ", "LIGHT"}, {"6M", "6M"},
    };
    for (const auto& [band, token] : cases)
        EXPECT_EQ(cabrilloBandToken(band), token) << band;
}

TEST(Cabrillo, CategoryWordsOldAndNew)
{
    struct Case {
        std::string stored;
        std::string current;
        std::string legacy;
        bool rover;
    };
    const Case cases[] = {
        {"LIMITED ROVER", "ROVER-LIMITED", "LIMITED ROVER", true},
        {" unlimited rover ", "ROVER-UNLIMITED", " unlimited rover ", true},
        {"ROVER-LIMITED", "ROVER-LIMITED", "LIMITED ROVER", true},
        {"ROVER-UNLIMITED", "ROVER-UNLIMITED", "UNLIMITED ROVER", true},
        {"ROVER", "ROVER", "ROVER", true},
        {"SINGLE-OP ALL LOW", "FIXED", "SINGLE-OP ALL LOW", false},
        {"SINGLE-OP ALL HIGH", "FIXED", "SINGLE-OP ALL HIGH", false},
        {"CHECKLOG", "CHECKLOG", "CHECKLOG", false},
        {"portable", "PORTABLE", "portable", false},
        {"HOME BREW", "HOME BREW", "HOME BREW", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(currentCategoryWord(c.stored), c.current) << c.stored;
        EXPECT_EQ(legacyCategoryWord(c.stored), c.legacy) << c.stored;
        EXPECT_EQ(isRoverCategory(c.stored), c.rover) << c.stored;
    }
    for (const std::string& choice : stationCategoryChoices())
        EXPECT_EQ(currentCategoryWord(choice), choice);
}

TEST(Cabrillo, QsoLineFieldsAtTheirColumns)
{
    const std::string log = "1296  PH  06/14/08  1805  W1XYZ             FN20         FN31   1-1296  2";
    const std::string line = cabrilloQsoLine(log, "2008", "K1ABC/R", FrequencyStyle::G);
    EXPECT_EQ(line, "QSO:  1.2G PH 2008-06-14 1805 K1ABC/R           FN20   W1XYZ             FN31");
    EXPECT_EQ(line.substr(5, 5), " 1.2G");
    EXPECT_EQ(line.substr(11, 2), "PH");
    EXPECT_EQ(line.substr(14, 10), "2008-06-14");
    EXPECT_EQ(line.substr(25, 4), "1805");
    EXPECT_EQ(line.substr(30, 7), "K1ABC/R");
    EXPECT_EQ(line.substr(48, 4), "FN20");
    EXPECT_EQ(line.substr(55, 5), "W1XYZ");
    EXPECT_EQ(line.substr(73), "FN31");
}

TEST(Cabrillo, QsoDateTakesTheContestYear)
{
    // A January contest running past New Year still belongs to its own year.
    const std::string log = "144   CW  01/21/25  0130  W1XYZ             FN20         FN31   1-144   1";
    EXPECT_EQ(cabrilloQsoLine(log, "2024", "K1ABC/R", FrequencyStyle::G).substr(14, 10), "2024-01-21");
}

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

TEST(Cabrillo, OverlongFieldsKeepABlankBetweenThem)
{
    // A 13-character worked call fills its whole log field and is written
    // whole. A station call that runs into the grid's column pushes the grid
    // one blank on instead of gluing the two together.
    const std::string log = "144   CW  06/08/24  1810  KB1ABCD/VE2/R     FN20         FN31   1-144   1";
    const std::vector<std::string> tail = {"FN20", "KB1ABCD/VE2/R", "FN31"};

    const std::string fits = cabrilloQsoLine(log, "2024", std::string(17, 'S'), FrequencyStyle::G);
    EXPECT_EQ(fits.substr(47, 6), " FN20 ");
    EXPECT_EQ(fits.substr(55, 14), "KB1ABCD/VE2/R ");

    for (const std::size_t length : {18u, 30u}) {
        const std::string station(length, 'S');
        const std::vector<std::string> fields = words(cabrilloQsoLine(log, "2024", station, FrequencyStyle::G));
        std::vector<std::string> expected = {"QSO:", "144", "CW", "2024-06-08", "1810", station};
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(fields, expected) << length;
    }
}

TEST(Cabrillo, HeaderOperatorsAndClub)
{
    CabrilloEntry entry;
    entry.layout = CabrilloLayout::Legacy;
    entry.stationCall = "K1ABC-R";
    entry.club = " NoNe ";
    const auto header = cabrilloHeader(entry);
    ASSERT_EQ(header.size(), 17u);
    EXPECT_EQ(header[10], "OPERATORS: K1ABC");
    EXPECT_EQ(header[11], "CLUB: ");

    entry.stationCall = "K1ABC-r"; // only "-R" as written is the rover suffix
    entry.club = "Nonesuch Radio Club";
    EXPECT_EQ(cabrilloHeader(entry)[10], "OPERATORS: K1ABC-r");
    EXPECT_EQ(cabrilloHeader(entry)[11], "CLUB: Nonesuch Radio Club");

    entry.operators = "K1ABC W1XYZ";
    EXPECT_EQ(cabrilloHeader(entry)[10], "OPERATORS: K1ABC W1XYZ");
}

TEST(Cabrillo, BlankLogLinesAreNotQsos)
{
    CabrilloEntry entry;
    entry.layout = CabrilloLayout::Legacy;
    entry.contestCode = "02";
    entry.contestTitle = "2024 ARRL June VHF QSO Party";
    entry.stationCall = "K1ABC-R";
    const std::vector<std::string> qsos = {
        "144   CW  06/08/24  1810  W1XYZ             FN20         FN31   1-144   1", "", "   "};
    const auto lines = cabrilloLines(entry, qsos);
    ASSERT_EQ(lines.size(), 17u + 1u + 1u);
    EXPECT_EQ(lines[17].substr(0, 10), "QSO:   144");
    EXPECT_EQ(lines.back(), "END-OF-LOG:");
}

TEST(Cabrillo, Cabrillo3HeaderHasLocationAndGridOnlyWhereGiven)
{
    CabrilloEntry entry;
    entry.versionText = "v4.0";
    entry.contestCode = "02";
    entry.contestTitle = "2024 ARRL June VHF QSO Party";
    entry.stationCall = "K1ABC-R";
    entry.section = "CT";
    entry.category = "ROVER";
    entry.operatorCategory = "SINGLE-OP";
    entry.power = "LOW";
    entry.bandCategory = "ALL";
    entry.modeCategory = "MIXED";
    auto header = cabrilloHeader(entry);
    EXPECT_EQ(std::count_if(header.begin(), header.end(), [](const std::string& l) { return l.starts_with("GRID"); }),
              0);
    EXPECT_EQ(header[4], "LOCATION: CT");
    EXPECT_EQ(std::count(header.begin(), header.end(), "CLAIMED-SCORE: 0"), 1);
    entry.gridLocator = "FN31pr";
    header = cabrilloHeader(entry);
    EXPECT_EQ(header[5], "GRID-LOCATOR: FN31pr");
    for (const std::string& l : header)
        EXPECT_FALSE(l.starts_with("ARRL-SECTION")) << l;
}

TEST(Cabrillo, ModeCategoryOfTheQsos)
{
    auto line = [](const std::string& mode) { return "144   " + mode + "  06/08/24  1810  W1XYZ"; };
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{line("CW"), line("CW")}, "CW"},  {{line("PH"), "", line("PH")}, "SSB"}, {{line("FM")}, "FM"},
        {{line("RY")}, "RTTY"},            {{line("DG")}, "DIGI"},                {{line("CW"), line("PH")}, "MIXED"},
        {{}, "MIXED"},
    };
    for (const auto& [lines, word] : cases)
        EXPECT_EQ(modeCategoryOf(lines), word) << word;
}

} // namespace
