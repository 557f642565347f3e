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
}

TEST(ZentrelReports, CabrilloCategoryFromTheCommandLine)
{
    TempFolder folder;
    folder.write("contest.rlg", readFileBytes(testData("cabrillo_june.rlg")));
    writeStation(folder, {"K1ABC-R", "ROVER"});
    const std::string log = (folder / "contest.rlg").string();
    ASSERT_EQ(zentrel({"cabrillo", log, "--category", "unlimited"}).status, 0);
    EXPECT_NE(folder.read("K1ABC-R.log").find("CATEGORY-STATION: UNLIMITED ROVER\r\n"), std::string::npos);
    EXPECT_EQ(zentrel({"cabrillo", log, "--category", "FIXED"}).status, 2);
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
    const std::filesystem::path written(run.out.substr(0, run.out.size() - 1));
    EXPECT_EQ(written.parent_path(), folder.path());
    const std::string text = readFileBytes(written);
    // The same header and records the menu writes (the export date aside).
    const std::string menu = readFileBytes(testData("adif_export.ADI"));
    EXPECT_EQ(withoutLine(text, "Export date:"), withoutLine(menu, "Export date:"));

    // A path on the command line is the user's choice, written as given.
    std::filesystem::create_directory(folder / "exports");
    const std::string given = (folder / "exports" / "june.adif").string();
    const auto chosen = zentrel({"adif", log, given});
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(chosen.out, given + "\n");
    EXPECT_EQ(withoutLine(readFileBytes(given), "Export date:"), withoutLine(menu, "Export date:"));

    const auto nowhere = zentrel({"adif", log, (folder / "missing" / "x.adi").string()});
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_NE(nowhere.err.find("was not written"), std::string::npos) << nowhere.err;
}

TEST(ZentrelReports, AdifRoverFields)
{
    TempFolder folder;
    folder.write("adif_export.rlg", readFileBytes(testData("adif_export.rlg")));
    const std::string log = (folder / "adif_export.rlg").string();
    ASSERT_EQ(zentrel({"adif", log, "--rover-fields", (folder / "rover.adi").string()}).status, 0);
    const std::string text = folder.read("rover.adi");
    EXPECT_NE(text.find("<gridsquare:6>FN31pr <band:2>2m <my_gridsquare:6>FN20jk <station_callsign:5>K1ABC "
                        "<contest_id:12>ARRL-VHF-JUN <eor>\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<freq:5>Laser <mode:2>CW <gridsquare:4>FN21 <my_gridsquare:4>FN20 "), std::string::npos);
    EXPECT_NE(zentrel({"--help"}).out.find("--rover-fields"), std::string::npos);
}

TEST(ZentrelReports, CheckExitStatusAndDepartures)
{
    TempFolder folder;
    // The hand-written June entry: the station file's rover word and the
    // 300G contact are no current Cabrillo.
    folder.write("june.log", readFileBytes(testData("cabrillo_june.log")));
    const std::string june = (folder / "june.log").string();
    const auto run = zentrel({"check", june});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(june + ": line 7, CATEGORY-STATION \"LIMITED ROVER\": a current reader expects one of "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(june + ": line 25, QSO frequency \"300G\""), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);

    std::string mended = readFileBytes(testData("cabrillo_june.log"));
    mended.replace(mended.find("LIMITED ROVER"), 13, "ROVER-LIMITED");
    mended.erase(mended.find("QSO:  300G"), mended.find("\r\n", mended.find("QSO:  300G")) + 2 -
                                                mended.find("QSO:  300G"));
    folder.write("mended.log", mended);
    const auto clean = zentrel({"check", (folder / "mended.log").string()});
    EXPECT_EQ(clean.status, 0) << clean.out;

    const auto missing = zentrel({"check", (folder / "gone.log").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err, "");
    EXPECT_EQ(zentrel({"check"}).status, 2);
}

} // namespace
