// No command writes over a file it reads, nor over a log it was not made to
// change: each is refused with exit 2 and every file as it was.
#include "formats/station_file.h"
#include "tests/logger/cli/cli_run.h"
#include "tests/support/station_records.h"
#include "tests/support/temp_folder.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using zentrel::test::TempFolder;
using zentrel::test::readFileBytes;
using zentrel::test::testData;
using zentrel::test::zentrel;
namespace fs = std::filesystem;

std::string sha256(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// Every file of the folder and its hash, links read as links.
std::map<std::string, std::string> contents(const TempFolder& folder)
{
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        all[entry.path().filename().string()] =
            entry.is_symlink() ? "-> " + fs::read_symlink(entry).string() : sha256(folder.read(entry.path().filename().string()));
    return all;
}

TEST(ZentrelOverwrite, EveryWritingCommandRefusesItsInputAndAnyLog)
{
    TempFolder folder;
    const std::string log = readFileBytes(testData("cabrillo_june.rlg"));
    folder.write("june.rlg", log);
    folder.write("sept.rlg", log);
    folder.write("K1ABC-R.log", log); // a log kept under the Cabrillo entry's name
    folder.write("K1ABC-R.sum", log);
    folder.write("drive.trk", "");
    folder.write("vhf4k.adi", "");
    ASSERT_TRUE(zentrel::formats::saveStationFile(folder / "RName.dat",
                                                  zentrel::test::reportStation({"K1ABC-R", "LIMITED ROVER"})));
    fs::create_symlink("june.rlg", folder / "june-link.adi");
    fs::create_hard_link(folder / "june.rlg", folder / "hard.adi");
    const auto at = [&](const char* name) { return (folder / name).string(); };
    const std::string dotted = (folder.path() / "." / "june.rlg").string();

    const std::vector<std::vector<std::string>> refused{
        {"adif", at("june.rlg"), at("june.rlg")},
        {"adif", at("june.rlg"), dotted},
        {"adif", at("june.rlg"), at("sept.rlg")},
        {"adif", at("june.rlg"), at("SEPT.RLG")},
        {"adif", at("june.rlg"), at("june-link.adi")},
        {"adif", at("june.rlg"), at("hard.adi")},
        {"print", at("june.rlg"), "--pdf", at("june.rlg")},
        {"print", at("june.rlg"), "--pdf", at("sept.rlg")},
        {"print", at("june.rlg"), "--pdf", at("june-link.adi")},
        {"gpx", at("drive.trk"), at("drive.trk")},
        {"gpx", at("drive.trk"), at("june.rlg")},
        {"cabrillo", at("K1ABC-R.log")},
        {"summary", at("K1ABC-R.sum")},
        {"master-update", at("vhf4k.adi"), at("vhf4k.adi")},
        {"shift-hours", at("june.BAK"), "2"},
    };
    folder.write("june.BAK", log);
    const auto before = contents(folder);
    for (const auto& args : refused) {
        std::string line;
        for (const auto& a : args)
            line += a + " ";
        SCOPED_TRACE(line);
        const auto run = zentrel(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
        EXPECT_EQ(contents(folder), before);
    }

    // What they are for still works.
    EXPECT_EQ(zentrel({"adif", at("june.rlg"), at("june.adi")}).status, 0);
    EXPECT_EQ(zentrel({"cabrillo", at("june.rlg")}).status, 0);
    EXPECT_EQ(sha256(folder.read("june.rlg")), sha256(log));
}

} // namespace
