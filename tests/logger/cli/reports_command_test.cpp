// The writing commands of zentrel against the hand-written report fixtures.
#include "formats/station_file.h"
#include "tests/logger/cli/cli_run.h"
#include "tests/support/station_records.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using zentrel::test::TempFolder;
using zentrel::test::readFileBytes;
using zentrel::test::testData;
using zentrel::test::zentrel;
namespace formats = zentrel::formats;

void writeStation(const TempFolder& folder, const zentrel::test::ReportStation& station)
{
    ASSERT_TRUE(formats::saveStationFile(folder / "RName.dat", zentrel::test::reportStation(station)));
}

std::string withoutLine(std::string text, const std::string& start)
{
    const auto at = text.find(start);
    if (at != std::string::npos)
        text.erase(at, text.find('\n', at) - at + 1);
    return text;
}

// An export without the lines that hold the day it was written.
std::string undated(const std::string& text)
{
    return withoutLine(withoutLine(text, "Export date:"), "<created_timestamp:");
}

TEST(ZentrelReports, CabrilloMatchesTheMenusFileAndClaimsTheScoresFigure)
{
    TempFolder folder;
    folder.write("contest.rlg", readFileBytes(testData("cabrillo_june.rlg")));
    writeStation(folder, {"K1ABC-R", "LIMITED ROVER"});
    const std::string log = (folder / "contest.rlg").string();

    const auto run = zentrel({"cabrillo", log});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, (folder / "K1ABC-R.log").string() + "\n");
    // The same file the menu writes. Its claim, worked by hand: 16 points
    // (1+1+0+2+2+3+3+3+1, the dupe at 0) times 9 multipliers (seven band
    // grids, plus FN31 and FN42 operated from) is 144.
    EXPECT_EQ(folder.read("K1ABC-R.log"), readFileBytes(testData("cabrillo_june.log")));
    EXPECT_NE(readFileBytes(testData("cabrillo_june.log")).find("CLAIMED-SCORE: 144\r\n"), std::string::npos);
    const auto score = zentrel({"score", log});
    EXPECT_NE(score.out.find("Score: 144\n"), std::string::npos) << score.out;

    // The older layout, byte for byte, for whoever still needs it.
    ASSERT_EQ(zentrel({"cabrillo", log, "--layout", "legacy"}).status, 0);
    EXPECT_EQ(folder.read("K1ABC-R.log"), readFileBytes(testData("cabrillo_june_legacy.log")));
    EXPECT_EQ(zentrel({"cabrillo", log, "--layout", "2.0"}).status, 2);
}

std::string headerValue(const std::string& text, const std::string& tag)
{
    const auto at = text.find("\n" + tag + ": ");
    if (at == std::string::npos)
        return "(none)";
    const auto from = at + tag.size() + 3;
    return text.substr(from, text.find('\r', from) - from);
}

// Every category the set-up window offers (and the older words a station
// file may still hold), on a log from one grid and from several, from the
// station file and from --category: the CATEGORY-STATION written, and the
// check takes every file.
TEST(ZentrelReports, CabrilloCategoriesTable)
{
    struct Case {
        std::string choice;
        std::string oneGrid;   // CATEGORY-STATION from one grid
        std::string manyGrids; // from several
    };
    const Case cases[] = {
        {"ROVER", "ROVER", "ROVER"},
        {"ROVER-LIMITED", "ROVER-LIMITED", "ROVER-LIMITED"},
        {"ROVER-UNLIMITED", "ROVER-UNLIMITED", "ROVER-UNLIMITED"},
        {"FIXED", "FIXED", "ROVER-LIMITED"},
        {"PORTABLE", "PORTABLE", "ROVER-LIMITED"},
        {"MOBILE", "MOBILE", "ROVER-LIMITED"},
        {"CHECKLOG", "ROVER", "ROVER-LIMITED"},
        {"LIMITED ROVER", "ROVER-LIMITED", "ROVER-LIMITED"},
        {"UNLIMITED ROVER", "ROVER-UNLIMITED", "ROVER-UNLIMITED"},
        {"SINGLE-OP ALL LOW", "FIXED", "ROVER-LIMITED"},
        {"SINGLE-OP ALL HIGH", "FIXED", "ROVER-LIMITED"},
    };
    const std::string manyGrids = readFileBytes(testData("cabrillo_june.rlg"));
    std::string oneGrid = manyGrids;
    oneGrid.replace(oneGrid.find("FN31pr 59"), 6, "FN20  ");

    for (const Case& c : cases)
        for (const bool several : {false, true})
            for (const bool given : {false, true}) {
                TempFolder folder;
                folder.write("contest.rlg", several ? manyGrids : oneGrid);
                // Given on the command line, it wins over a station file that says otherwise.
                writeStation(folder, {"K1ABC-R", given ? "PORTABLE" : c.choice});
                std::vector<std::string> args = {"cabrillo", (folder / "contest.rlg").string()};
                if (given)
                    args.insert(args.end(), {"--category", c.choice});
                const auto run = zentrel(args);
                const std::string what = c.choice + (several ? " several grids" : " one grid") +
                                         (given ? " --category" : "");
                ASSERT_EQ(run.status, 0) << what << run.err;
                const std::string text = folder.read("K1ABC-R.log");
                // A non-rover word given explicitly is not asked into a rover class.
                const bool explicitStation = given && several && c.manyGrids != c.oneGrid && c.choice != "CHECKLOG";
                const std::string expected = !several ? c.oneGrid : explicitStation ? c.oneGrid : c.manyGrids;
                EXPECT_EQ(headerValue(text, "CATEGORY-STATION"), expected) << what;
                EXPECT_EQ(headerValue(text, "CATEGORY-OPERATOR"), c.choice == "CHECKLOG" ? "CHECKLOG" : "SINGLE-OP")
                    << what;
                EXPECT_EQ(headerValue(text, "GRID-LOCATOR"), several ? "(none)" : "FN20") << what;
                const auto check = zentrel({"check", (folder / "K1ABC-R.log").string()});
                EXPECT_EQ(check.status, 0) << what << "\n" << check.out;
            }

    TempFolder folder;
    folder.write("contest.rlg", manyGrids);
    writeStation(folder, {"K1ABC-R", "ROVER"});
    const auto refused = zentrel({"cabrillo", (folder / "contest.rlg").string(), "--category", "LIMITED-ROVER"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("ROVER-LIMITED"), std::string::npos) << refused.err;
    EXPECT_EQ(zentrel({"cabrillo", (folder / "missing.rlg").string()}).status, 2);
}

TEST(ZentrelReports, SummaryIsTheHandWrittenSheet)
{
    TempFolder folder;
    folder.write("jan.rlg", readFileBytes(testData("summary_january.rlg")));
    writeStation(folder, {"W9ROV-R", "LIMITED ROVER", "EPA", "W9ROV K9XYZ"});

    const auto run = zentrel({"summary", (folder / "jan.rlg").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, (folder / "W9ROV-R.sum").string() + "\n");
    EXPECT_EQ(folder.read("W9ROV-R.sum"), readFileBytes(testData("summary_january.sum")));
}

TEST(ZentrelReports, AdifExportDefaultNameOrThePathGiven)
{
    TempFolder folder;
    folder.write("adif_export.rlg", readFileBytes(testData("adif_export.rlg")));
    const std::string log = (folder / "adif_export.rlg").string();
    const auto run = zentrel({"adif", log});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::filesystem::path written(run.out.substr(0, run.out.find('\n')));
    EXPECT_EQ(written.parent_path(), folder.path());
    const std::string text = readFileBytes(written);
    // The same header and records the menu writes (the export date aside).
    const std::string menu = readFileBytes(testData("adif_export.ADI"));
    EXPECT_EQ(undated(text), undated(menu));

    // A path on the command line is the user's choice, written as given.
    std::filesystem::create_directory(folder / "exports");
    const std::string given = (folder / "exports" / "june.adif").string();
    const auto chosen = zentrel({"adif", log, given});
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(chosen.out.substr(0, given.size() + 1), given + "\n");
    EXPECT_EQ(undated(readFileBytes(given)), undated(menu));

    const auto nowhere = zentrel({"adif", log, (folder / "missing" / "x.adi").string()});
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_NE(nowhere.err.find("was not written"), std::string::npos) << nowhere.err;
}

TEST(ZentrelReports, AdifSummaryAndStationCall)
{
    TempFolder folder;
    folder.write("adif_export.rlg", readFileBytes(testData("adif_export.rlg")));
    const std::string log = (folder / "adif_export.rlg").string();
    const std::string out = (folder / "rover.adi").string();
    // What is left out is said, not passed over.
    const auto run = zentrel({"adif", log, out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, out + "\n"
                             "8 QSOs written to rover.adi, STATION_CALLSIGN K1ABC: sign it in TrustedQSL with the "
                             "certificate for K1ABC, once for each grid you activated.\n"
                             "1 QSO on Laser left out: ADIF has no band for light.\n"
                             "1 QSO with mode \"DG\" left out: LoTW needs the mode itself (FT8, FT4, MSK144, Q65...); "
                             "put it in the log editor and export again.\n");
    // A digital QSO whose mode WSJT-X gave is kept in the modes file beside
    // the log, and goes out with that mode.
    folder.write("adif_export.modes", "144 06/10/24 1506 K2XYZ MSK144\r\n");
    const auto digital = zentrel({"adif", log, out});
    ASSERT_EQ(digital.status, 0) << digital.err;
    EXPECT_EQ(digital.out, out + "\n"
                                 "9 QSOs written to rover.adi, STATION_CALLSIGN K1ABC: sign it in TrustedQSL with the "
                                 "certificate for K1ABC, once for each grid you activated.\n"
                                 "1 QSO on Laser left out: ADIF has no band for light.\n");
    EXPECT_NE(folder.read("rover.adi").find("<call:5>K2XYZ <qso_date:8:d>20240610 <time_on:4>1506"), std::string::npos);
    EXPECT_NE(folder.read("rover.adi").find("<mode:6>MSK144 <gridsquare:6>FN31pr"), std::string::npos);
    // Another certificate's call is the operator's choice; --rover-fields is still taken.
    ASSERT_EQ(zentrel({"adif", log, "--rover-fields", "--station-call", "k1abc/r", out}).status, 0);
    EXPECT_NE(folder.read("rover.adi").find("<station_callsign:7>K1ABC/R <operator:5>K1ABC <contest_id:12>"),
              std::string::npos);
    EXPECT_EQ(zentrel({"adif", log, "--station-call", "<eor>", out}).status, 2);
}

// What the readers refuse, each named with its line; a correct Cabrillo 3.0
// rover entry has nothing to report.
TEST(ZentrelReports, CheckTable)
{
    const std::string clean = readFileBytes(testData("cabrillo_june.log"));
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = clean;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string name;
        std::string text;
        std::vector<std::string> findings; // each a line of the output after "FILE: "
    };
    const std::string khz = "a current reader expects one of 50 70 144 222 432 902 1.2G 2.3G 3.4G 5.7G 10G 24G 47G "
                            "75G 122G 134G 241G LIGHT, or a frequency in kHz on an HF band (1800-29700)";
    const Case cases[] = {
        {"clean rover entry", clean, {}},
        {"kHz 2304", replaced("QSO:    50 PH", "QSO:  2304 PH"), {"line 20, QSO frequency \"2304\": " + khz}},
        {"kHz 5760", replaced("QSO:    50 PH", "QSO:  5760 PH"), {"line 20, QSO frequency \"5760\": " + khz}},
        {"kHz 10368", replaced("QSO:    50 PH", "QSO: 10368 PH"), {"line 20, QSO frequency \"10368\": " + khz}},
        {"kHz 144200", replaced("QSO:    50 PH", "QSO: 144200 PH"), {"line 20, QSO frequency \"144200\": " + khz}},
        {"kHz on 20 m", replaced("QSO:    50 PH", "QSO: 14025 PH"), {}},
        {"ARRL-SECTION", replaced("LOCATION: CT", "ARRL-SECTION: CT"),
         {"line 5, ARRL-SECTION (a Cabrillo 2 tag) \"CT\": a current reader expects LOCATION: with the section "
          "(Cabrillo 3.0 has no ARRL-SECTION)",
          "line 20, LOCATION missing: a current reader expects a LOCATION: line in the header"}},
        {"no LOCATION", replaced("LOCATION: CT\r\n", ""),
         {"line 19, LOCATION missing: a current reader expects a LOCATION: line in the header"}},
        {"empty LOCATION", replaced("LOCATION: CT", "LOCATION: "),
         {"line 5, LOCATION missing: a current reader expects your ARRL section or state, e.g. LOCATION: CT"}},
        {"mode", replaced("QSO:    50 PH", "QSO:    50 SSB"),
         {"line 20, QSO mode \"SSB\": a current reader expects one of CW PH FM RY DG"}},
        {"300G", replaced("QSO: LIGHT", "QSO:  300G"), {"line 27, QSO frequency \"300G\": " + khz}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write("entry.log", c.text);
        const std::string file = (folder / "entry.log").string();
        const auto run = zentrel({"check", file});
        std::string expected;
        for (const std::string& f : c.findings)
            expected += file + ": " + f + "\n";
        if (c.findings.empty())
            expected = file + ": follows Cabrillo 3.0\n";
        EXPECT_EQ(run.out, expected) << c.name;
        EXPECT_EQ(run.status, c.findings.empty() ? 0 : 1) << c.name;
    }

    // The older layout, as it was: everything a current reader refuses in it.
    TempFolder folder;
    folder.write("june.log", readFileBytes(testData("cabrillo_june_legacy.log")));
    const std::string june = (folder / "june.log").string();
    const auto run = zentrel({"check", june});
    EXPECT_EQ(run.status, 1);
    for (const std::string finding : {"line 3, ARRL-SECTION (a Cabrillo 2 tag)",
                                       "line 7, CATEGORY-STATION \"LIMITED ROVER\": a current reader expects one of ",
                                       "line 18, LOCATION missing", "line 25, QSO frequency \"300G\""})
        EXPECT_NE(run.out.find(june + ": " + finding), std::string::npos) << finding << "\n" << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 4);

    const auto missing = zentrel({"check", (folder / "gone.log").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err, "");
    EXPECT_EQ(zentrel({"check"}).status, 2);
}

} // namespace
