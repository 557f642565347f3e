// Reports from a folder whose station file is missing or cannot be read,
// and the words of a failed export.
#include "tests/logger/cli/cli_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using zentrel::test::TempFolder;
using zentrel::test::readFileBytes;
using zentrel::test::testData;
using zentrel::test::zentrel;

// A folder named like the station file, and a station file that is a link
// to itself (which cannot be opened, not even by root): the entry and the
// summary would go out under the placeholder call "urCall-R".
TEST(ZentrelReports, AnUnreadableStationFileRefusesCabrilloAndSummary)
{
    for (const bool asFolder : {true, false}) {
        TempFolder folder;
        folder.write("contest.rlg", readFileBytes(testData("cabrillo_june.rlg")));
        if (asFolder)
            std::filesystem::create_directory(folder / "RName.dat");
        else
            std::filesystem::create_symlink("RName.dat", folder / "RName.dat");
        const std::string log = (folder / "contest.rlg").string();
        for (const char* command : {"cabrillo", "summary"}) {
            const auto run = zentrel({command, log});
            EXPECT_EQ(run.status, 2) << command;
            EXPECT_EQ(run.out, "") << command;
            EXPECT_EQ(run.err.rfind(std::string("zentrel ") + command + ": the station file RName.dat cannot be read (", 0),
                      0u)
                << run.err;
            EXPECT_NE(run.err.find("); nothing was written\n"), std::string::npos) << run.err;
        }
        EXPECT_FALSE(folder.exists("urCall-R.log"));
        EXPECT_FALSE(folder.exists("urCall-R.sum"));
    }
}

// A missing station file refuses them too: "urCall-R" is no entry.
TEST(ZentrelReports, AMissingStationFileRefusesCabrilloAndSummary)
{
    TempFolder folder;
    folder.write("contest.rlg", readFileBytes(testData("cabrillo_june.rlg")));
    for (const char* command : {"cabrillo", "summary"}) {
        const auto run = zentrel({command, (folder / "contest.rlg").string()});
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_EQ(run.err.rfind(std::string("zentrel ") + command + ": there is no station file RName.dat", 0), 0u)
            << run.err;
    }
    EXPECT_FALSE(folder.exists("urCall-R.log"));
    EXPECT_FALSE(folder.exists("urCall-R.sum"));
}

// The export's own name, not the log's, is what was not written.
TEST(ZentrelReports, AFailedAdifExportNamesTheFileItTriedToWrite)
{
    TempFolder folder;
    folder.write("june.rlg", readFileBytes(testData("adif_export.rlg")));
    std::filesystem::create_directories(folder / "JUNE.ADI" / "keep");
    const auto run = zentrel({"adif", (folder / "june.rlg").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("zentrel adif: " + (folder / "JUNE.ADI").string() + " was not written: ", 0), 0u)
        << run.err;
}

} // namespace
