/*
 * Pins down two jobs of the ADIF code: turning fixed-column log lines into export records, and
 * finding a station's grid in a master file. The export tests go from single pieces (frequency,
 * year, band) to one record, then to a whole file with its header, counts and left-out QSOs; a
 * shared station supplies the tail of the expected records. Digital modes kept beside the log are
 * read into a table first and then handed to the export. The master tests settle the record
 * layout, the linear search and the reading of one line, then hold the index to the linear
 * search's answers.
 */
#include "formats/adif.h"

#include "formats/digital_modes.h"
#include "formats/text_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace zentrel::formats;
using namespace zentrel::formats::adif;

namespace {

// A file that can't be read fails the expectation but still yields an empty list, so the calling
// test runs on and reports its own mismatches. The error text is asked for only on failure,
// because gtest evaluates the streamed part only then.
std::vector<std::string> fixtureLines(const std::string& name)
{
    auto text = readTextLines(zentrel::test::testData(name));
    EXPECT_TRUE(text) << text.error();
    return std::move(text).value_or({}).lines;
}

TEST(AdifExport, FrequencyTextOfEveryBand)
{
    // The band is looked up by its log name, not by its frequency: "24G" gives 24000 with length
    // 5, while "24000" itself gives nothing. The leading space belongs to the result, so an empty
    // result leaves no stray gap in the record.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"50", " <freq:2>50"},         {"144", " <freq:3>144"},       {"222", " <freq:3>222"},
        {"432", " <freq:3>432"},       {"903", " <freq:3>903"},       {"1296", " <freq:4>1296"},
        {"2304", " <freq:4>2304"},     {"3456", " <freq:4>3456"},     {"5760", " <freq:4>5760"},
        {"10368", " <freq:5>10368"},   {"24G", " <freq:5>24000"},     {"47G", " <freq:5>47000"},
        {"76G", " <freq:5>76000"},     {"120G", " <freq:6>120000"},   {"142G", " <freq:6>142000"},
        {"241G", " <freq:6>241000"},   {"300G", " <freq:6>300000"},   {"Laser", ""},
        {"", ""},
        {"14", ""},                    {"24000", ""},
    };
    for (const auto& [band, text] : cases)
        EXPECT_EQ(frequencyText(band), text) << band;
}

TEST(AdifExport, CenturyOfTheStoredYear)
{
    // The century turns between 97 and 98: "98" is 1998, but "97" is 2097.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"98", "1998"}, {"99", "1999"}, {"00", "2000"}, {"07", "2007"}, {"24", "2024"}, {"97", "2097"}};
    for (const auto& [digits, year] : cases)
        EXPECT_EQ(fullYear(digits), year) << digits;
}

// The three values fill station_callsign, operator and contest_id in that order. The operator
// differs from the station call so that a swap of the two would show.
const StationFields Station{"K1ABC", "K1ABC/R", "ARRL-VHF-JUN"};
// The tail that follows the QSO's own fields. It starts with a space because the expected records
// below end without one, and each length counts the characters of its value, 12 for ARRL-VHF-JUN.
constexpr const char* StationText = " <station_callsign:5>K1ABC <operator:7>K1ABC/R <contest_id:12>ARRL-VHF-JUN <eor>";

TEST(AdifExport, RecordsOfQsoLines)
{
    // The log date is month/day/year and is turned round, so 06/10/24 becomes 20240610. The first
    // grid on the line is the own one and goes to my_gridsquare; the second is the other station's
    // and goes to gridsquare, which is written first.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // Phone is SSB in ADIF, with its own length.
        {"144   PH  06/10/24  1405  K2XYZ             FN20jk       FN31pr 1-144   1",
         "<call:5>K2XYZ <qso_date:8:d>20240610 <time_on:4>1405 <band:2>2m <freq:3>144 <mode:3>SSB "
         "<gridsquare:6>FN31pr <my_gridsquare:6>FN20jk"},
        {"50    CW  12/31/99  2359  W1AW              FN20         FN31   1-50    1",
         "<call:4>W1AW <qso_date:8:d>19991231 <time_on:4>2359 <band:2>6m <freq:2>50 <mode:2>CW <gridsquare:4>FN31 "
         "<my_gridsquare:4>FN20"},
        // All thirteen characters of the call field.
        {"432   RY  01/02/07  0001  KB1ABCD/VE2/R     FN20         FN42           0",
         "<call:13>KB1ABCD/VE2/R <qso_date:8:d>20070102 <time_on:4>0001 <band:4>70cm <freq:3>432 <mode:4>RTTY "
         "<gridsquare:4>FN42 <my_gridsquare:4>FN20"},
        // A digital mode typed in the log goes out in ADIF's words.
        {"50    FT4 06/10/24  1405  K2XYZ             FN20jk       FN31pr 1-50    1",
         "<call:5>K2XYZ <qso_date:8:d>20240610 <time_on:4>1405 <band:2>6m <freq:2>50 <mode:4>MFSK <submode:3>FT4 "
         "<gridsquare:6>FN31pr <my_gridsquare:6>FN20jk"},
        // A short line still gives a record, with what the line holds.
        {"222   CW  06/10/24  12",
         "<call:0> <qso_date:8:d>20240610 <time_on:2>12 <band:5>1.25m <freq:3>222 <mode:2>CW <gridsquare:0> "
         "<my_gridsquare:0>"},
    };
    for (const auto& [line, record] : cases) {
        // Starts at a wrong value on purpose: finding None afterwards proves that a successful
        // export resets the reason and doesn't just leave it alone.
        LeftOut why = LeftOut::Mode;
        EXPECT_EQ(exportRecord(line, Station, why), record + StationText) << line;
        EXPECT_EQ(why, LeftOut::None);
    }

    // The table covers the same band names as the frequency test. An empty name means ADIF has no
    // such band, and light gives one in either spelling.
    const std::vector<std::pair<std::string, std::string>> bands = {
        {"50", "6m"},      {"144", "2m"},    {"222", "1.25m"}, {"432", "70cm"},  {"903", "33cm"},  {"1296", "23cm"},
        {"2304", "13cm"},  {"3456", "9cm"},  {"5760", "6cm"},  {"10368", "3cm"}, {"24G", "1.25cm"}, {"47G", "6mm"},
        {"76G", "4mm"},    {"120G", "2.5mm"}, {"142G", "2mm"}, {"241G", "1mm"},  {"300G", "submm"}, {"Laser", ""},
        {"LASER", ""},     {"14", ""},
    };
    for (const auto& [band, adif] : bands)
        EXPECT_EQ(adifBand(band), adif) << band;
}

// ADIF has no band for light, and DG names no mode: such a QSO gives no
// record rather than one every reader refuses, and the export counts it.
TEST(AdifExport, LeftOutAndCounted)
{
    // The light QSO has a valid mode, CW, so only its band can be the reason. The other two have a
    // valid band, so only the mode can be.
    const std::vector<std::pair<std::string, LeftOut>> cases = {
        {"Laser CW  06/10/24  1504  N2XYZ/R           FN21         FN22           8", LeftOut::Light},
        {"144   DG  06/10/24  1504  N2XYZ/R           FN21         FN22           8", LeftOut::Mode},
        {"144   XX  06/10/24  1504  N2XYZ/R           FN21         FN22           8", LeftOut::Mode},
    };
    for (const auto& [line, reason] : cases) {
        // Starts at None, so the expected reason can only come from the call.
        LeftOut why = LeftOut::None;
        EXPECT_EQ(exportRecord(line, Station, why), std::nullopt) << line;
        EXPECT_EQ(why, reason) << line;
    }
    // The title line, the date line and the empty last line give no record and are not counted as
    // left out. The DG line stands in twice to show that the same mode adds up under one entry.
    const std::vector<std::string> log = {"2024 ARRL June VHF QSO Party", "06/10/24      K1ABC-R        02",
                                          cases[0].first, cases[1].first, cases[1].first,
                                          "144   CW  06/10/24  1505  K2XYZ             FN20jk       FN31pr         0",
                                          ""};
    const ExportFile file = exportFile(ExportHeader{}, log, Station);
    EXPECT_EQ(file.records, 1u);
    EXPECT_EQ(file.lightLeftOut, 1u);
    EXPECT_EQ(file.modesLeftOut, (std::vector<std::pair<std::string, std::size_t>>{{"DG", 2}}));
    // The first 13 characters are the 8 of "<call:5>" and the 5 of the call. The last record ends
    // the file; nothing is written after it.
    EXPECT_EQ(file.lines.back().substr(0, 13), "<call:5>K2XYZ");
    // The header's count must agree with the records written, not with the four QSO lines in the
    // log.
    EXPECT_EQ(std::count(file.lines.begin(), file.lines.end(), "Records exported: 1"), 1);
}

// A DG QSO from WSJT-X goes out with the mode its modes-file line keeps;
// one without a line (typed as DG, or its call edited since) is still left
// out, and a damaged line costs only itself.
TEST(AdifExport, DigitalQsosTakeTheModeKeptBesideTheLog)
{
    const std::string ft8 = "144   DG  06/13/26  1411  W1XYZ             FN31         FN42           1";
    const std::string ft4 = "432   DG  06/13/26  1420  ve3xyz            FN31         FN25           1";
    const std::string typed = "144   DG  06/13/26  1430  K2AB              FN31         FN30           1";
    // Mode names are accepted in any case, as "ft4" shows. The third line carries an ADIF tag
    // where the mode's name belongs and is counted as unread; the blank one is passed over without
    // being counted.
    const DigitalModes modes = readDigitalModes({
        digitalModeLine(ft8, *digitalModeOf("FT8")),
        digitalModeLine(ft4, *digitalModeOf("ft4")),
        "144 06/13/26 1431 K2AB <mode:3>FT8",
        "",
    });
    EXPECT_EQ(modes.byKey.size(), 2u);
    EXPECT_EQ(modes.unreadLines, 1u);
    // The line holds band, date, time and call, then mode and submode. The call is written in
    // capitals although the log has ve3xyz, so a difference in case doesn't part a QSO from its
    // mode.
    EXPECT_EQ(digitalModeLine(ft4, *digitalModeOf("FT4")), "432 06/13/26 1420 VE3XYZ MFSK FT4");

    const std::vector<std::string> log = {"2026 ARRL June VHF Contest", "06/13/26      K1ABC-R        02", ft8, ft4,
                                          typed};
    // The table is an optional last argument; without it a DG line is left out, as in the test
    // before.
    const ExportFile file = exportFile(ExportHeader{}, log, Station, &modes);
    EXPECT_EQ(file.records, 2u);
    EXPECT_EQ(file.modesLeftOut, (std::vector<std::pair<std::string, std::size_t>>{{"DG", 1}}));
    // Records keep the order of the log and close the file, so the last two lines are the FT8 and
    // the FT4 QSO.
    const std::string& first = file.lines[file.lines.size() - 2];
    const std::string& second = file.lines.back();
    EXPECT_NE(first.find("<call:5>W1XYZ"), std::string::npos) << first;
    EXPECT_NE(first.find(" <mode:3>FT8 "), std::string::npos) << first;
    // FT8 is a mode of its own in ADIF, so the submode field is missing altogether, not written
    // with length 0. FT4 is a submode of MFSK and needs both.
    EXPECT_EQ(first.find("<submode"), std::string::npos) << first;
    EXPECT_NE(second.find(" <mode:4>MFSK <submode:3>FT4 "), std::string::npos) << second;

    // The names WSJT-X and its family send, and what ADIF has no mode for.
    const std::vector<std::tuple<std::string, std::string, std::string>> names = {
        {"MSK144", "MSK144", ""}, {"Q65", "MFSK", "Q65"}, {"JT65", "JT65", ""}, {"FST4", "MFSK", "FST4"}};
    for (const auto& [name, mode, submode] : names) {
        const auto got = digitalModeOf(name);
        // Must stop the test here, since the next lines read through the optional.
        ASSERT_TRUE(got) << name;
        EXPECT_EQ(got->mode, mode) << name;
        EXPECT_EQ(got->submode, submode) << name;
    }
    EXPECT_FALSE(digitalModeOf("Echo"));
    EXPECT_FALSE(digitalModeOf(""));
    // The modes file sits in the log's folder under the same name, with only the extension
    // changed.
    EXPECT_EQ(digitalModesPath("/logs/june.rlg"), std::filesystem::path("/logs/june.modes"));
}

TEST(AdifExport, EmptyLogHasTheHeaderOnly)
{
    // The numbers are month, day, year, and the export date pads them to 06-09-2024. The version
    // loses its "v" in programversion, hence length 3, but keeps it in the title. The Operator
    // line shows K1ABC, not the K1ABC/R of the station fields.
    ExportHeader header{"v4.0", "K1ABC", "2024 ARRL June VHF QSO Party", "june.rlg", 6, 9, 2024, "20240609 235959"};
    const std::vector<std::string> expected = {"ADIF Export from Zentrel v4.0",
                                               "",
                                               "Log for station: K1ABC",
                                               "Operator: K1ABC",
                                               "Contest: 2024 ARRL June VHF QSO Party",
                                               "",
                                               "ASCII Log Source: june.rlg",
                                               "Export date: 06-09-2024",
                                               "Records exported: 0",
                                               "",
                                               "<adif_ver:5>3.1.4",
                                               "<programid:7>Zentrel",
                                               "<programversion:3>4.0",
                                               "<created_timestamp:15>20240609 235959",
                                               "<eoh>"};
    // A log with no lines at all and one with only the two lines above the QSOs must give the same
    // header and no record.
    for (const std::size_t lines : {0u, 2u}) {
        const std::vector<std::string> log(lines, "x");
        EXPECT_EQ(exportFile(header, log, Station).lines, expected) << lines;
    }
}

TEST(AdifMaster, RecordLayout)
{
    // The commas matter to the reader: the grid is found by ",<GRID" right after the call and ends
    // at the next comma.
    EXPECT_EQ(masterRecord("W1ABC", "FN42"), "<call:5>W1ABC,<GRIDSQUARE:4>FN42,<eor>");
    EXPECT_EQ(masterRecord("VE3ABC/VE2", "FN35ab"), "<call:10>VE3ABC/VE2,<GRIDSQUARE:6>FN35ab,<eor>");
}

TEST(AdifMaster, SearchOfTheFixture)
{
    // A search answers with no value both for a call that isn't there and for an empty call,
    // although an empty text is part of every line. Case is ignored, as k2abcd shows.
    const std::vector<std::string> lines = fixtureLines("master_lookup.adi");
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"W1ABC", "FN42"},
        // Part of a longer call matches that record.
        {"W1AB", "FN42"},
        // K2AB's first record has no grid; the search goes on to the next
        // line holding K2AB, which is K2ABCD's.
        {"K2AB", "FN20AB"},
        {"k2abcd", "FN20AB"},
        {"N3LOW", "FM29"},
        {"VE3ABC", "FN35"},
        // A record above "<eoh>" is header.
        {"N0XYZ", std::nullopt},
        {"W9ZZZ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [call, grid] : cases)
        EXPECT_EQ(findMasterGrid(lines, call), grid) << call;
}

TEST(AdifMaster, NoEndOfHeaderNoGrid)
{
    // The " <EOH>" line, with its leading space, does not end the header. Everything then counts
    // as header, so even the record below it is not found.
    const std::vector<std::string> lines = {"<adif_ver:2.2>", "<call:5>W1ABC,<GRIDSQUARE:4>FN42,<eor>",
                                            " <EOH>", "<call:4>K2AB,<GRIDSQUARE:4>FN30,<eor>"};
    EXPECT_EQ(findMasterGrid(lines, "W1ABC"), std::nullopt);
    EXPECT_EQ(findMasterGrid(lines, "K2AB"), std::nullopt);
    EXPECT_EQ(MasterIndex(lines).find("K2AB"), std::nullopt);
}

TEST(AdifMaster, GridOfALine)
{
    // The value runs to the next comma and is trimmed; the length in the tag doesn't cut it, so "
    // FN42 " under a length of 4 still gives FN42. Positions count from 1: with the call K1A the
    // "E" of GRIDSQUARE is character 23 and the grid is read, with W1 it is character 22 and the
    // result is empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<CALL:5>W1ABC,<GRIDSQUARE:4>FN42,<EOR>", "FN42"},
        {"<CALL:3>K1A,<GRIDSQUARE:4>FN42,<EOR>", "FN42"},
        {"<CALL:5>W1ABC,<GRIDSQUARE:4> FN42 ,<EOR>", "FN42"},
        {"<CALL:5>W1ABC,<GRIDSQUARE:4>   ,<EOR>", ""},
        {"<CALL:5>W1ABC,<GRIDSQUARE:0>,<EOR>", ""},
        {"<CALL:5>W1ABC,<GRIDSQUARE:4>FN42", ""},       // no comma after the grid
        {"<CALL:5>W1ABC,<GRIDSQUARE:,<EOR>", ""},       // comma inside the length
        {"<CALL:5>W1ABC <GRIDSQUARE:4>FN42,<EOR>", ""}, // no ",<GRID"
        {"<CALL:2>W1,<GRIDSQUARE:4>FN42,<EOR>", ""},    // "E:" before position 23
    };
    for (const auto& [line, grid] : cases)
        EXPECT_EQ(masterLineGrid(line), grid) << line;
}

// The index must answer every call exactly as reading the file does. The
// lines hold what makes the reading tricky: gridless records, records that
// are prefixes of others, lower case, long calls, broken records, text
// between records and calls that run into the grid tag.
const std::vector<std::string>& trickyMaster()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid. A
    // second "<EOH>" further down checks that both searches treat it alike. The escape in
    // "K2\xe9Z" ends at the Z only because Z is no hex digit; a letter from A to F there would be
    // swallowed into it.
    static const std::vector<std::string> lines = {
        "header <call:5>HDR1A,<GRIDSQUARE:4>AA11,<eor>",
        "<ADIF_VER:2.2>",
        "<Eoh>",
        "<call:5>W1ABC,<GRIDSQUARE:0>,<eor>",
        "<call:4>W1AB,<GRIDSQUARE:4>   ,<eor>",
        "<call:6>W1ABCD,<GRIDSQUARE:4>FN42,<eor>",
        "<call:5>W1ABC,<GRIDSQUARE:6>FN43aa,<eor>",
        "<call:2>W1,<GRIDSQUARE:4>FN44,<eor>",
        "<call:3>K1A,<GRIDSQUARE:4>FN45,<eor>",
        "",
        "a comment line without records",
        "<call:5>w2low,<gridsquare:4>fn46,<eor>",
        "<call:11>VE3ABC/VE2R,<GRIDSQUARE:4>FN47,<eor>",
        "<call:5>W1ABC,<GRIDSQUARE:4>FN48",
        "<call:5>AB1CD,<GRIDSQUARE:4>FN49,<eor> trailing, text",
        "<call:4>K2\xe9Z,<GRIDSQUARE:4>FN50,<eor>",
        "<call:5>W1ABC,<GRIDSQUARE:4>FN51,<eor>",
        "<EOH>",
        "<call:4>SEC1,<GRIDSQUARE:4>FN52,<eor>",
        "<call:2>AB,<GRIDSQUARE:4>FN53,<eor>",
    };
    return lines;
}

TEST(AdifMaster, IndexAnswersAsTheLinearSearch)
{
    const std::vector<std::string>& lines = trickyMaster();
    const MasterIndex index(lines);
    // These reach what the pieces below can't: texts longer than eight characters, calls in
    // another case than the file's, and calls no line holds. The two K2 calls with a byte outside
    // ASCII check that both searches fold case alike there.
    const std::vector<std::string> calls = {
        "W1ABC", "w1abc", "W1AB", "W1", "W", "1", "K1A", "W2LOW", "VE3ABC", "VE3ABC/VE2R", "AB1CD",
        "HDR1A", "SEC1", "AB", "FN42", "FN43AA", "GRID", "SQUARE", ",<GRID", "<EOR>", "E:4>", ">",
        "C,<G", "D,<GRIDSQUARE:4>FN4", "K2\xe9Z", "K2\xc9Z", "TRAILING", "ADIF", "W1ABCDE", "ZZZ", "", " ",
    };
    for (const std::string& call : calls)
        EXPECT_EQ(index.find(call), findMasterGrid(lines, call)) << call;
    // And every piece of every line, up to eight characters long.
    std::set<std::string> pieces;
    // Stops at the end of each line, so no piece spans two lines and the empty line adds none.
    // "<Eoh>" alone gives 5+4+3+2+1 = 15 pieces; the set drops repeats between lines.
    for (const std::string& line : lines)
        for (std::size_t from = 0; from < line.size(); ++from)
            for (std::size_t n = 1; n <= 8 && from + n <= line.size(); ++n)
                pieces.insert(line.substr(from, n));
    // Stops at the first difference, since one fault in the index could otherwise print a message
    // for a great many pieces.
    for (const std::string& piece : pieces)
        ASSERT_EQ(index.find(piece), findMasterGrid(lines, piece)) << piece;
}

} // namespace
