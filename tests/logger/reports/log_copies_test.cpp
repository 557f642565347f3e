// Merge, dupe list and the copy to removable media.
#include "logger/reports/log_copies.h"

#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/scoring.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/mount.h>

using namespace zentrel;
using namespace zentrel::reports;

namespace {

// A June QSO line from FN20jk with the marker the save gave it.
std::string qso(const char* band, const char* time, const char* call, const char* grid, const char* marker = "",
                const char* points = "1", const char* ownGrid = "FN20jk")
{
    return formats::buildQsoLine({band, "PH", "06/09/24", time, call, ownGrid, "", grid, marker, points}, "02").text;
}

std::vector<std::string> log02(std::vector<std::string> qsos, const char* code = "02")
{
    std::vector<std::string> lines{"2024 ARRL June VHF QSO Party", std::string("06/08/24       K1ABC-R        ") + code};
    lines.insert(lines.end(), qsos.begin(), qsos.end());
    return lines;
}

const std::string A = qso("144", "1405", "K2XYZ", "FN31", "1-144");
const std::string B = qso("432", "1410", "W1AW", "FN31", "1-432", "2");
// As the second laptop saved them: C was a new grid on 144 there (2-144
// after A), D its first 222 QSO.
const std::string C = qso("144", "1500", "N3NEW", "FN10", "2-144");
const std::string D = qso("222", "1510", "W4ZZ", "EM79", "1-222", "2");

TEST(MergeLines, AppendsNewQsosInTheOtherLogsOrderAndLeavesOutKnownOnes)
{
    // The other log holds A again (with blanks after it), C twice, a torn
    // line and a blank line.
    const auto m = mergeLines(log02({A, B}), "02", log02({D, A + "   ", C, "144   PH  06/09", C, ""}, "2"));
    ASSERT_FALSE(m.otherContest);
    EXPECT_EQ(m.lines, log02({A, B, D, C}));
    EXPECT_EQ(m.appended, 2);
    EXPECT_EQ(m.alreadyInLog, 2);
    ASSERT_EQ(m.damaged.size(), 1u);
    EXPECT_EQ(m.damaged[0], "line 6: 144   PH  06/09");
}

TEST(MergeLines, TheDistanceSprintGetsNoMarkers)
{
    auto line = [](const char* time, const char* call) {
        return formats::buildQsoLine({"144", "PH", "06/09/24", time, call, "FN20jk", "", "FN31", "", "120"}, "06")
            .text;
    };
    const std::vector<std::string> head{"2024 144-MHz Spring Sprint", "06/08/24       K1ABC-R        06"};
    auto one = head;
    one.push_back(line("1405", "K2XYZ"));
    auto two = head;
    two.push_back(line("1410", "W1AW"));
    const auto m = mergeLines(one, "06", two);
    ASSERT_EQ(m.lines.size(), 4u);
    EXPECT_EQ(m.lines[3], two[2]);
    EXPECT_EQ(formats::LogLine(m.lines[2]).marker(), "");
}

TEST(MergeLines, RefusesAnotherContest)
{
    EXPECT_TRUE(mergeLines(log02({A}), "02", log02({C}, "04")).otherContest);
    EXPECT_TRUE(mergeLines(log02({A}), "02", {"2024 title"}).otherContest);
}

class Copies : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    core::CoreSession session{folder.path(), dialogs, clock, store};

    void load(const std::vector<std::string>& lines)
    {
        folder.write("june.rlg", formats::joinCrLf(lines));
        ASSERT_EQ(session.loadLog("june.rlg").outcome, core::LogBook::LoadResult::Outcome::Loaded);
        dialogs.clear();
    }
};

TEST_F(Copies, MergeWritesTheWholeLogAfterTheBackUpAndTheTotalsFollow)
{
    load(log02({A, B}));
    test::TempFolder laptop2;
    laptop2.write("june.rlg", formats::joinCrLf(log02({B, C})));
    const MergeResult r = mergeLogFile(session, laptop2 / "june.rlg");
    EXPECT_EQ(r.outcome, MergeResult::Outcome::Merged);
    EXPECT_EQ(r.appended, 1);
    EXPECT_EQ(folder.read("june.bak"), formats::joinCrLf(log02({A, B})));
    EXPECT_EQ(folder.read("june.rlg"), formats::joinCrLf(log02({A, B, C})));
    EXPECT_EQ(session.log().lines(), log02({A, B, C}));
    EXPECT_EQ(session.totals().qsoTotal, 3);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Files merged:  [ june.rlg ] + [ june.rlg ].");
}

TEST_F(Copies, AMergedLogCountsAGridBothLogsWorkedOncePerBand)
{
    // Laptop 1, from FN20: FN31 and FN10 on 144, FN31 on 432.
    const auto one = log02({A, B, qso("144", "1430", "K1KK", "FN10", "2-144")});
    // Laptop 2, from FN21, numbered on its own: FN31 was new on 144 there
    // (1-144), EM79 new on 222 (1-222), FN10 new on 432 (1-432), and a
    // second FN31 on 144 was not.
    const char* fn21 = "FN21ab";
    const auto two = log02({qso("144", "1600", "W1AW", "FN31", "1-144", "1", fn21),
                            qso("222", "1610", "W4ZZ", "EM79", "1-222", "2", fn21),
                            qso("432", "1620", "K9QQ", "FN10", "1-432", "2", fn21),
                            qso("144", "1630", "N1XX", "FN31", "", "1", fn21)});
    load(one);
    test::TempFolder laptop2;
    laptop2.write("june.rlg", formats::joinCrLf(two));
    ASSERT_EQ(mergeLogFile(session, laptop2 / "june.rlg").appended, 4);
    // The file on disk and the log reloaded from it.
    const auto onDisk = formats::readTextLines(folder / "june.rlg").value().lines;
    ASSERT_EQ(onDisk, session.log().lines());
    std::vector<std::string> markers;
    for (std::size_t i = 2; i < onDisk.size(); ++i)
        markers.push_back(formats::LogLine(onDisk[i]).marker());
    // 144: FN31 and FN10 from laptop 1, FN31 again from laptop 2 is none.
    // 222: EM79 is the first. 432: FN31, then FN10 is the second.
    EXPECT_EQ(markers, (std::vector<std::string>{"1-144", "1-432", "2-144", "", "1-222", "2-432", ""}));

    // By hand: multipliers 2 (144) + 1 (222) + 2 (432) = 5 grids worked,
    // plus the 2 grids activated (FN20, FN21) = 7. Points: 144 is 1 each
    // (4 QSOs), 222 and 432 are 2 each (3 QSOs) = 10. Score 10 x 7 = 70.
    // The two logs' own markers would have made 8 multipliers and 80.
    const core::Totals& t = session.totals();
    EXPECT_EQ(t.totalMults, 5);
    EXPECT_EQ(t.gridsActivated, 2);
    EXPECT_EQ(t.scoreMultipliers, 7);
    EXPECT_EQ(t.points, 10);
    EXPECT_EQ(t.score, 70);
}

TEST_F(Copies, RefusedMergesLeaveTheLogFileAsItWas)
{
    load(log02({A, B}));
    const std::string before = folder.read("june.rlg");
    folder.write("sept.rlg", formats::joinCrLf(log02({C}, "04")));
    EXPECT_EQ(mergeLogFile(session, folder / "sept.rlg").outcome, MergeResult::Outcome::OtherContest);
    EXPECT_EQ(mergeLogFile(session, folder / "june.rlg").outcome, MergeResult::Outcome::SameFile);
    EXPECT_EQ(mergeLogFile(session, folder / "none.rlg").outcome, MergeResult::Outcome::Failed);
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"The file [ sept.rlg ] is a different contest !",
                                                         copies_text::SameFile, dialogs.shown[2].text}));
    EXPECT_EQ(folder.read("june.rlg"), before);
    EXPECT_EQ(session.log().lineCount(), 4);
}

TEST_F(Copies, AMergePastTheLogsCapacityIsRefusedWhole)
{
    load(log02({A}));
    std::vector<std::string> many;
    for (int i = 0; i < core::LogLineLimit; ++i)
        many.push_back(qso("144", "1200", ("W" + std::to_string(i)).c_str(), "FN31"));
    folder.write("big.rlg", formats::joinCrLf(log02(many)));
    EXPECT_EQ(mergeLogFile(session, folder / "big.rlg").outcome, MergeResult::Outcome::Failed);
    EXPECT_EQ(folder.read("june.rlg"), formats::joinCrLf(log02({A})));
    EXPECT_EQ(session.log().lineCount(), 3);
}

TEST_F(Copies, TheDupeListHoldsTheZeroPointQsos)
{
    const std::string dupe = qso("144", "1420", "K2XYZ", "FN31", "", "0");
    load(log02({A, dupe, B}));
    ASSERT_TRUE(writeDupeFile(session));
    EXPECT_EQ(folder.read("dupefile.txt"), dupe + "\r\n");
}

TEST(MediaFolder, IsTheAnswerUpToItsLastSeparator)
{
    EXPECT_EQ(mediaFolderOf("E:\\logs\\june.rlg"), "E:\\logs\\");
    EXPECT_EQ(mediaFolderOf("/media/stick/june.rlg"), "/media/stick/");
    EXPECT_EQ(mediaFolderOf("june.rlg"), "");
}

TEST(MediaFolder, TheFirstOfferIsAVolumeThatCanBeWritten)
{
    // A read-only mount (a card's locked switch, an ISO image) is listed
    // but never offered first.
    const MediaVolume cdrom{"CDROM", "/media/cdrom", true};
    const MediaVolume locked{"CARD", "/media/card", true};
    const MediaVolume stick{"STICK", "/media/stick", false};
    struct Case {
        std::vector<MediaVolume> volumes;
        std::string offered;
    } cases[] = {
        {{cdrom, stick}, "/media/stick/"},
        {{stick, cdrom}, "/media/stick/"},
        {{cdrom, locked}, ""},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offeredMediaFolder(c.volumes), c.offered) << volumeListText(c.volumes);
}

TEST(MediaCopy, IsReadBackBeforeItIsDoneAndAMissingFolderIsSaid)
{
    test::TempFolder stick;
    const auto lines = log02({A, B});
    const MediaCopy ok = copyToMedia(lines, stick / "june.rlg");
    EXPECT_TRUE(ok.done);
    EXPECT_EQ(ok.title, copies_text::CompletedTitle);
    EXPECT_EQ(ok.message, "[ " + (stick / "june.rlg").string() + " ] was saved...");
    EXPECT_EQ(stick.read("june.rlg"), formats::joinCrLf(lines));

    const MediaCopy gone = copyToMedia(lines, stick / "pulled" / "june.rlg");
    EXPECT_FALSE(gone.done);
    EXPECT_EQ(gone.title, copies_text::WriteErrorTitle);
    EXPECT_NE(gone.message.find("is not there"), std::string::npos);
}

// A real small volume: tmpfs, mounted full or read-only. Mounting needs the
// right to; where it is missing the test says so and is skipped.
class SmallVolume : public ::testing::Test {
protected:
    test::TempFolder mountPoint;
    bool mounted = false;

    bool mountTmpfs(const char* options)
    {
        mounted = ::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, options) == 0;
        return mounted;
    }
    void TearDown() override
    {
        if (mounted)
            ::umount(mountPoint.path().c_str());
    }
};

TEST_F(SmallVolume, AFullVolumeIsReportedAndKeepsNoPartCopy)
{
    if (!mountTmpfs("size=16k"))
        GTEST_SKIP() << "no right to mount a tmpfs here";
    ASSERT_TRUE(formats::replaceAtomically(mountPoint / "filler.bin", std::string(12 * 1024, 'x')));
    std::vector<std::string> qsos(200, A);
    const MediaCopy r = copyToMedia(log02(qsos), mountPoint / "june.rlg");
    EXPECT_FALSE(r.done);
    EXPECT_EQ(r.title, copies_text::WriteErrorTitle);
    EXPECT_FALSE(std::filesystem::exists(mountPoint / "june.rlg"));
}

TEST_F(SmallVolume, AReadOnlyVolumeIsReported)
{
    if (!mountTmpfs("size=64k"))
        GTEST_SKIP() << "no right to mount a tmpfs here";
    ASSERT_EQ(::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    const MediaCopy r = copyToMedia(log02({A}), mountPoint / "june.rlg");
    EXPECT_FALSE(r.done);
    EXPECT_NE(r.message.find("read-only"), std::string::npos);
}

TEST_F(Copies, TheBackUpFolderIsNeverTheLoggingFolderAndGetsTheLogSoFar)
{
    load(log02({A, B}));
    dialogs.inputs = {folder.path().string() + "/"};
    EXPECT_EQ(chooseBackupFolder(session), "Backup drive\\path: OFF");
    EXPECT_EQ(dialogs.texts().back(), "Cannot save the backup file to the logging folder!");

    test::TempFolder stick;
    dialogs.inputs = {stick.path().string()};
    EXPECT_EQ(chooseBackupFolder(session), "Backup drive\\path: " + stick.path().string() + "/");
    EXPECT_EQ(dialogs.shown.back().title, " No BU drive is selected...");
    EXPECT_EQ(stick.read("june.rlg"), formats::joinCrLf(log02({A, B})));
    EXPECT_NE(folder.read("RName.dat").find(stick.path().string() + "/"), std::string::npos);

    dialogs.inputs = {std::nullopt}; // Cancel turns it off
    EXPECT_EQ(chooseBackupFolder(session), "Backup drive\\path: OFF");
    EXPECT_EQ(dialogs.shown.back().title, " Select BU drive...");
    EXPECT_EQ(session.station().backupPath, "OFF");
}

} // namespace
