#include "logger/core/log_book.h"

#include "formats/text_file.h"
#include "logger/core/scoring.h"
#include "tests/support/child_process.h"
#include "tests/support/kill_seed.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <csignal>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zentrel;
using core::LogBook;
using platform::Icon;
using test::exitCodeOfChild;
using test::limitFileSize;
using test::ScriptedDialogs;
using test::TempFolder;
using test::readFileBytes;
using namespace std::string_literals;

namespace {
// The counts the logger shows, from the lines the book holds.
core::Totals totalsOf(const LogBook& book) { return core::computeTotals(book.lines(), book.contestCode()); }
} // namespace

namespace {

constexpr const char* Title = "2024 ARRL June VHF QSO Party";
// Line 2 as an earlier run wrote it, and one QSO line.
constexpr const char* Line2 = "06/08/24      W1ROVER/R      02";

std::string qsoLine(const std::string& call, const std::string& points = "2", const std::string& ownGrid = "FN31pr")
{
    std::string line = "144   PH  06/08/24  1402  " + call;
    line.resize(44, ' ');
    line += ownGrid;
    line.resize(57, ' ');
    line += "FN20jk";
    line.resize(72, ' ');
    return line + points;
}

formats::QsoFields entry(const std::string& call, const std::string& points = "2")
{
    return {"144", "PH", "06/08/24", "1402", call, "FN31PR", "", "FN20JK", "", points};
}

class LogBookTest : public ::testing::Test {
protected:
    TempFolder folder;
    ScriptedDialogs dialogs;
    LogBook book{folder.path(), dialogs};

    void writeLog(const std::string& name, const std::vector<std::string>& qsos)
    {
        std::vector<std::string> all{Title, Line2};
        all.insert(all.end(), qsos.begin(), qsos.end());
        folder.write(name, formats::joinCrLf(all));
    }
    LogBook::LoadResult load(const std::string& name) { return book.loadFile(name, true); }
};

// --- the new-file prompt ------------------------------------------------------------

TEST_F(LogBookTest, NewFilePromptAnswers)
{
    struct Case {
        std::vector<std::optional<std::string>> answers;
        LogBook::NewFileOutcome outcome;
        std::string logFileName;
        std::vector<std::pair<std::string, std::string>> shown; // text, title after the prompts
    };
    const std::string ext = core::log_text::ExtensionMessage;
    const std::string oops = core::log_text::BadNameMessage;
    const std::vector<Case> cases{
        {{"june"}, LogBook::NewFileOutcome::Created, "june.rlg", {}},
        {{"june.rlg"}, LogBook::NewFileOutcome::Created, "june.rlg", {{ext, " Extension .rlg assumed"}}},
        {{"ju.ne", "a/b", "a,b", "june"},
         LogBook::NewFileOutcome::Created,
         "june.rlg",
         {{oops, " Filename = ju.ne ?"}, {oops, " Filename = a/b ?"}, {oops, " Filename = a,b ?"}}},
        {{"../june.rlg", std::nullopt},
         LogBook::NewFileOutcome::Cancelled,
         "",
         {{ext, " Extension .rlg assumed"}, {oops, " Filename = ../june ?"}}},
        {{"old", std::nullopt}, LogBook::NewFileOutcome::Cancelled, "", {{"OLD.rlg File exists...", ""}}},
        {{"empty"}, LogBook::NewFileOutcome::Created, "Empty.rlg", {}}, // matched without regard to case
        {{""}, LogBook::NewFileOutcome::Cancelled, "", {}},
    };
    for (const Case& c : cases) {
        TempFolder f;
        f.write("Old.rlg", "2024 ARRL June VHF QSO Party\r\n");
        f.write("Empty.rlg", "");
        ScriptedDialogs d;
        d.inputs.assign(c.answers.begin(), c.answers.end());
        LogBook b(f.path(), d);
        const std::string first = c.answers.front().value_or("(cancel)");
        EXPECT_EQ(b.createNewFile(), c.outcome) << first;
        EXPECT_EQ(b.logFileName(), c.logFileName) << first;
        std::vector<std::pair<std::string, std::string>> shown;
        for (const auto& s : d.shown) {
            if (s.kind == "input") {
                EXPECT_EQ(s.text, core::log_text::NewFilePrompt);
                EXPECT_EQ(s.title, core::log_text::NewFileTitle);
            } else {
                shown.emplace_back(s.text, s.title);
            }
        }
        EXPECT_EQ(shown, c.shown) << first;
        if (c.outcome == LogBook::NewFileOutcome::Created) {
            EXPECT_EQ(f.read(c.logFileName), "");
            EXPECT_EQ(b.lineCount(), 0);
        }
        EXPECT_FALSE(std::filesystem::exists(f.path().parent_path() / "june.rlg"));
        EXPECT_EQ(f.read("Old.rlg"), "2024 ARRL June VHF QSO Party\r\n");
    }
}

TEST_F(LogBookTest, CancellingTheNewFilePromptKeepsTheOpenLog)
{
    writeLog("june.rlg", {qsoLine("K1ABC"), qsoLine("K1DEF", "0")});
    load("june.rlg");
    folder.write("taken.rlg", "x\r\n");
    dialogs.clear();
    dialogs.inputs = {"taken", std::nullopt}; // a refused name first, then Cancel
    EXPECT_EQ(book.createNewFile(), LogBook::NewFileOutcome::Cancelled);
    EXPECT_EQ(book.logFileName(), "june.rlg");
    EXPECT_EQ(book.lineCount(), 4);
    EXPECT_EQ(totalsOf(book).qsoTotal, 1);
    EXPECT_EQ(totalsOf(book).dupeCount, 1);
    EXPECT_EQ(book.undoCopyName(), "june.rl1");

    // Three QSOs or more: no question at all.
    ASSERT_TRUE(book.appendQso(entry("K1GHI"), "W1ROVER/R", "OFF").saved);
    dialogs.clear();
    EXPECT_EQ(book.createNewFile(), LogBook::NewFileOutcome::LogInUse);
    EXPECT_TRUE(dialogs.shown.empty());
}

// --- first save, loading --------------------------------------------------------------

TEST_F(LogBookTest, NewFileStaysEmptyAndLoadsWithTheNoDataTexts)
{
    dialogs.inputs = {"june"};
    ASSERT_EQ(book.createNewFile(), LogBook::NewFileOutcome::Created);
    EXPECT_EQ(folder.read("june.rlg"), "");
    dialogs.clear();
    const auto result = load("june.rlg");
    EXPECT_EQ(result.outcome, LogBook::LoadResult::Outcome::NoData);
    EXPECT_EQ(result.contestLabel, "Select Contest name...");
    EXPECT_EQ(result.lastQsoLabel, "File has no data ! Select another file");
    EXPECT_EQ(result.logList, (std::vector<std::string>{"", "     This file has 0 bytes...", "",
                                                         "     If you aren't going to use it for a new contest, "
                                                         "you can trash it!"}));
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_EQ(book.lineCount(), 0);
}

TEST_F(LogBookTest, FirstSaveWritesTitleHeaderAndQsoLine)
{
    dialogs.inputs = {"june"};
    ASSERT_EQ(book.createNewFile(), LogBook::NewFileOutcome::Created);
    book.setContest(Title, "02");
    formats::QsoFields qso = entry("k1abc");
    qso.time = "0000";
    qso.marker = "1-144";
    const auto saved = book.appendQso(qso, "W1ROVER/R", "OFF");
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.qsoNumber, 1);
    EXPECT_EQ(folder.read("june.rlg"), readFileBytes(test::testData("log_first_save.rlg")));
    // The run that created the file keeps line 2 with the call at column 16.
    EXPECT_EQ(book.line(2), "06/08/24       W1ROVER/R      02");
    EXPECT_EQ(book.line(3), saved.line);
    EXPECT_EQ(totalsOf(book).qsoTotal, 1);
}

TEST_F(LogBookTest, UhfContestPointsAndDupeReadBackAfterLoad)
{
    dialogs.inputs = {"aug"};
    ASSERT_EQ(book.createNewFile(), LogBook::NewFileOutcome::Created);
    book.setContest("2024 ARRL August UHF Contest", "03");
    ASSERT_TRUE(book.appendQso(entry("K1ABC", "12"), "W1ROVER/R", "OFF").saved);
    ASSERT_TRUE(book.appendQso(entry("K1ABC", "0 "), "W1ROVER/R", "OFF").saved);
    EXPECT_EQ(totalsOf(book).dupeCount, 1);

    LogBook again(folder.path(), dialogs);
    const auto result = again.loadFile("aug.rlg", true);
    ASSERT_EQ(result.outcome, LogBook::LoadResult::Outcome::Loaded);
    EXPECT_TRUE(again.line(3).ends_with("12"));
    EXPECT_TRUE(again.line(4).ends_with("0 "));
    EXPECT_EQ(totalsOf(again).dupeCount, 1);
    EXPECT_EQ(totalsOf(again).qsoTotal, 1);
    EXPECT_EQ(again.contestCode(), "03");
    EXPECT_EQ(again.contestTitle(), "2024 ARRL August UHF Contest");
    EXPECT_EQ(formats::LogLine(again.line(3)).pointsText(), "12");
}

TEST_F(LogBookTest, LoadRenamesLegacyBandsAndTakesTheLastQso)
{
    writeLog("old.rlg", {qsoLine("K1ABC"), "24000 CW  06/09/24  2315  KB1XYZ            FN31         FN42ab 1-24000 8"});
    // What an interrupted rewrite of another file left behind.
    const auto stale = formats::temporaryNameFor(folder / "RName.dat");
    folder.write(stale.filename().string(), "half a rewrite");
    const auto result = load("old.rlg");
    EXPECT_FALSE(std::filesystem::exists(stale));
    ASSERT_EQ(result.outcome, LogBook::LoadResult::Outcome::Loaded);
    EXPECT_EQ(book.line(4), "24G   CW  06/09/24  2315  KB1XYZ            FN31         FN42ab 1-24G   8");
    EXPECT_EQ(result.band, "24G");
    EXPECT_EQ(result.mode, "CW");
    EXPECT_EQ(result.date, "06/09/24");
    EXPECT_EQ(result.ownGrid, "FN31");
    ASSERT_TRUE(result.lastGridPrompt);
    EXPECT_EQ(result.lastGridPrompt->text, "Your last grid location was FN31. Do\nyou want to use a 4-digit grid "
                                           "square?\n\nUsing a 6-digit will be more accurate.\n\n"
                                           "Yes keeps FN31; No asks for the 6-digit grid now.");
    EXPECT_EQ(result.lastGridPrompt->title, " Last grid activated is FN31");
    EXPECT_FALSE(book.loadFile("old.rlg", false).lastGridPrompt); // "[Display last grid activated prompt]" No
    // The file itself keeps its old names.
    EXPECT_NE(folder.read("old.rlg").find("24000"), std::string::npos);
}

TEST_F(LogBookTest, ListFormsFollowTheFontSize)
{
    writeLog("june.rlg", {qsoLine("K1ABC"), qsoLine("K1DEF")});
    load("june.rlg");
    EXPECT_EQ(book.showLogEntries(8), (std::vector<std::string>{"1     " + qsoLine("K1ABC"), "2     " + qsoLine("K1DEF")}));
    EXPECT_EQ(book.lastQsoEntries(8).front(), "1    " + qsoLine("K1ABC"));
    EXPECT_EQ(book.showLogEntries(10).front(), qsoLine("K1ABC"));
    EXPECT_EQ(book.lastQsoEntries(10).front(), qsoLine("K1ABC"));
    EXPECT_EQ(book.lastQsoLabel(8), "2    " + qsoLine("K1DEF"));
    EXPECT_EQ(book.callOfEntry(1), "K1DEF");
    for (const auto& [number, pad] : std::vector<std::pair<int, std::string>>{
             {9, "9    "}, {10, "10   "}, {999, "999  "}, {1000, "1000 "}})
        EXPECT_EQ(core::lastQsoEntry(number, "x", 8), pad + "x");
}

// --- the back-up copy ----------------------------------------------------------------------

TEST_F(LogBookTest, MissingBackupDriveStillSavesAndSaysSoEachTime)
{
    writeLog("june.rlg", {qsoLine("K1ABC")});
    load("june.rlg");
    const std::string missing = (folder / "no-such-drive").string() + "\\";
    for (const std::string call : {"K1DEF", "K1GHI"}) {
        dialogs.clear();
        const auto saved = book.appendQso(entry(call), "W1ROVER/R", missing);
        EXPECT_TRUE(saved.saved);
        EXPECT_TRUE(saved.backupFailed);
        ASSERT_TRUE(saved.backupNotice);
        EXPECT_EQ(saved.backupNotice->text, "Insert the USB stick for " + missing + "\n\nor make sure the path is correct.");
        EXPECT_EQ(saved.backupNotice->title, "Drive/Path Error.");
        EXPECT_EQ(saved.backupNotice->icon, Icon::Warning);
        EXPECT_TRUE(saved.backupNotice->beep);
        EXPECT_TRUE(dialogs.shown.empty());
    }
    EXPECT_EQ(book.lineCount(), 5);
    EXPECT_TRUE(folder.read("june.rlg").ends_with(qsoLine("K1GHI") + "\r\n"));
}

TEST_F(LogBookTest, BackupCopyFollowsTheLogAndIsRebuiltWhenItDiffers)
{
    std::filesystem::create_directory(folder / "usb");
    dialogs.inputs = {"june"};
    book.createNewFile();
    book.setContest(Title, "02");
    const std::string usb = (folder / "usb").string();
    for (const std::string& path : {usb, usb + "/", usb + "\\"}) {
        ASSERT_TRUE(book.appendQso(entry("K1ABC"), "W1ROVER/R", path).saved);
        EXPECT_EQ(folder.read("usb/june.rlg"), folder.read("june.rlg")) << path;
    }
    // An older copy of another length, under a name differing in case.
    std::filesystem::remove(folder / "usb" / "june.rlg");
    folder.write("usb/JUNE.rlg", "2023 ARRL June VHF QSO Party\r\nstale\r\n");
    const auto saved = book.appendQso(entry("K1DEF"), "W1ROVER/R", usb);
    EXPECT_FALSE(saved.backupFailed);
    EXPECT_EQ(folder.read("usb/JUNE.rlg"), folder.read("june.rlg"));
    EXPECT_EQ(dialogs.beeps, 0);
}

// --- damaged files ---------------------------------------------------------------------------

TEST_F(LogBookTest, TornWriteIsKeptOutSavedAsideAndCutOff)
{
    struct Case {
        std::string tail;    // what the crash left after the good lines
        std::string aside;   // what goes to the .torn file
    };
    const std::vector<Case> cases{
        {"144   PH  06/08/24  14", "144   PH  06/08/24  14\r\n"},
        {"\0\0\0\0\0\0"s, "\0\0\0\0\0\0\r\n"s},
        // NULs before a sound line are not a torn write and keep their
        // place (see log_loading_test.cpp).
    };
    for (const Case& c : cases) {
        TempFolder f;
        ScriptedDialogs d;
        LogBook b(f.path(), d);
        const std::string good = formats::joinCrLf({Title, Line2, qsoLine("K1ABC")});
        f.write("june.rlg", good + c.tail);

        const auto result = b.loadFile("june.rlg", true);
        ASSERT_EQ(result.outcome, LogBook::LoadResult::Outcome::Loaded);
        EXPECT_EQ(result.tornLines, 1);
        EXPECT_EQ(f.read("june.rlg.torn"), c.aside);
        for (int n = 1; n <= b.lineCount(); ++n)
            EXPECT_EQ(b.line(n).find('\0'), std::string::npos);
        EXPECT_EQ(b.line(3), qsoLine("K1ABC"));
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_NE(d.shown[0].text.find("june.rlg.torn"), std::string::npos);

        // The fragment is off the file, so the next QSO gets a line of its own.
        ASSERT_TRUE(b.appendQso(entry("K1DEF"), "W1ROVER/R", "OFF").saved);
        LogBook again(f.path(), d);
        again.loadFile("june.rlg", true);
        EXPECT_EQ(again.lines(), b.lines());
        EXPECT_EQ(formats::LogLine(again.line(again.lineCount())).call(), "K1DEF");
    }
}

TEST_F(LogBookTest, FailedAppendLeavesFileAndMemoryAsTheyWere)
{
    // A file size limit is a full disk that even root cannot write past.
    for (const bool firstQso : {true, false}) {
        TempFolder f;
        ScriptedDialogs d;
        LogBook b(f.path(), d);
        if (firstQso) {
            d.inputs = {"june"};
            b.createNewFile();
        } else {
            f.write("june.rlg", formats::joinCrLf({Title, Line2, qsoLine("K1ABC")}));
            b.loadFile("june.rlg", true);
        }
        b.setContest(Title, "02");
        const std::string before = f.read("june.rlg");
        const int code = exitCodeOfChild([&] {
            if (!limitFileSize(before.size() + 20)) // part of the new line fits
                return 1;
            const auto lines = b.lines();
            d.clear();
            const auto saved = b.appendQso(entry("K1DEF"), "W1ROVER/R", "OFF");
            if (saved.saved)
                return 2;
            if (b.lines() != lines || totalsOf(b).qsoTotal != (firstQso ? 0 : 1) || totalsOf(b).dupeCount != 0)
                return 3;
            // Said in the result, for the caller to present; nothing shown here.
            if (saved.refusal != core::SaveRefusal::WriteFailed || !d.shown.empty() ||
                core::refusalNotice(saved).title != " QSO not saved")
                return 4;
            return 0;
        });
        EXPECT_EQ(code, 0) << (firstQso ? "first QSO" : "later QSO");
        EXPECT_EQ(f.read("june.rlg"), before);
    }
}

TEST_F(LogBookTest, TheSaveStopsWhereTheLoadStopsAndWarnsBefore)
{
    const int qsoRoom = core::LogLineLimit - 2;
    std::vector<std::string> qsos(static_cast<std::size_t>(qsoRoom - core::LogRoomWarning - 1), qsoLine("K1ABC"));
    writeLog("full.rlg", qsos);
    ASSERT_EQ(load("full.rlg").outcome, LogBook::LoadResult::Outcome::Loaded);
    dialogs.clear();
    // Room for LogRoomWarning more: a notice, once; the save that fills the
    // log says so. Notices only: nothing stops a save to ask.
    const auto warned = book.appendQso(entry("K1DEF"), "W1ROVER/R", "OFF");
    ASSERT_TRUE(warned.saved);
    ASSERT_TRUE(warned.roomNotice);
    EXPECT_EQ(warned.roomNotice->title, " Log nearly full");
    for (int i = 1; i < core::LogRoomWarning; ++i) {
        const auto saved = book.appendQso(entry("K1DEF"), "W1ROVER/R", "OFF");
        ASSERT_TRUE(saved.saved);
        EXPECT_FALSE(saved.roomNotice) << i;
    }
    const auto filled = book.appendQso(entry("K1DEF"), "W1ROVER/R", "OFF");
    ASSERT_TRUE(filled.saved);
    EXPECT_EQ(book.lineCount(), core::LogLineLimit);
    ASSERT_TRUE(filled.roomNotice);
    EXPECT_EQ(filled.roomNotice->title, " Log full");
    EXPECT_TRUE(dialogs.shown.empty());
    const std::string full = folder.read("full.rlg");
    const auto refused = book.appendQso(entry("K1GHI"), "W1ROVER/R", "OFF");
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.refusal, core::SaveRefusal::LogFull);
    EXPECT_EQ(folder.read("full.rlg"), full);

    // What the save filled loads whole again: every QSO counts and it can be changed.
    LogBook again{folder.path(), dialogs};
    dialogs.clear();
    const auto reloaded = again.loadFile("full.rlg", false);
    EXPECT_FALSE(reloaded.partlyLoaded);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(again.lineCount(), core::LogLineLimit);
    EXPECT_EQ(totalsOf(again).qsoTotal + totalsOf(again).dupeCount, qsoRoom);
    EXPECT_EQ(again.deleteLastQso().outcome, LogBook::DeleteOutcome::Deleted);

    // More lines than a load reads: nothing may be written that would lose the rest.
    qsos.resize(static_cast<std::size_t>(qsoRoom + 1), qsoLine("K1XYZ"));
    writeLog("long.rlg", qsos);
    dialogs.clear();
    const auto result = load("long.rlg");
    EXPECT_TRUE(result.partlyLoaded);
    EXPECT_EQ(book.lineCount(), core::LogLineLimit);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    const std::string longLog = folder.read("long.rlg");
    EXPECT_EQ(book.appendQso(entry("K1GHI"), "W1ROVER/R", "OFF").refusal, core::SaveRefusal::PartlyLoaded);
    EXPECT_EQ(book.deleteLastQso().outcome, LogBook::DeleteOutcome::Failed);
    EXPECT_EQ(folder.read("long.rlg"), longLog);
}

// The QSO index is what the log's followers read instead of its lines: it
// must say what the lines say after every kind of change.
TEST_F(LogBookTest, TheQsoIndexFollowsEveryChange)
{
    const auto agrees = [this](const char* after) {
        std::vector<core::LoggedQso> fromLines;
        for (const std::string& l : book.qsoLines())
            fromLines.push_back(core::loggedQsoOf(l));
        EXPECT_EQ(book.qsos(), fromLines) << after;
        EXPECT_EQ(static_cast<int>(book.qsos().size()), book.qsoCount()) << after;
    };
    writeLog("june.rlg", {qsoLine("K1ABC"), qsoLine("K1DEF")});
    load("june.rlg");
    agrees("load");
    ASSERT_TRUE(book.appendQso(entry("k1ghi"), "W1ROVER/R", "OFF").saved);
    agrees("append");
    EXPECT_EQ(book.qsos().back().call, "K1GHI");
    dialogs.answers = {platform::Answer::Ok};
    ASSERT_EQ(book.deleteQso(3, book.line(3)).outcome, LogBook::DeleteOutcome::Deleted); // the first QSO
    agrees("delete");
    EXPECT_EQ(book.qsos().front().call, "K1DEF");
    std::vector<std::string> replaced = book.lines();
    replaced.push_back(qsoLine("K1XYZ"));
    ASSERT_TRUE(book.replaceLines(replaced));
    agrees("replace");
    book.clear();
    agrees("clear");
}

TEST_F(LogBookTest, OverlongFieldIsRefusedWithAMessage)
{
    writeLog("june.rlg", {qsoLine("K1ABC")});
    load("june.rlg");
    const std::string before = folder.read("june.rlg");
    dialogs.clear();
    const auto refused = book.appendQso(entry("KB1XYZ/R/PORTA"), "W1ROVER/R", "OFF");
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.refusal, core::SaveRefusal::CallUnfit);
    EXPECT_NE(refused.why.find("The call is longer than 13 characters."), std::string::npos);
    EXPECT_EQ(folder.read("june.rlg"), before);
    EXPECT_EQ(book.lineCount(), 3);
}

// --- deleting, band checks -------------------------------------------------------------------

TEST_F(LogBookTest, DeleteLastQsoWritesTheUndoCopyFirst)
{
    writeLog("june.rlg", {qsoLine("K1ABC"), qsoLine("K1DEF", "0")});
    load("june.rlg");
    const std::string before = folder.read("june.rlg");
    EXPECT_EQ(book.deleteQuestion(),
              "Are you sure you want to delete QSO:\n\nK1DEF on  144   MHz while in FN31pr @ 1402 UTC");
    EXPECT_FALSE(book.confirmDeleteLastQso()); // Enter takes the default button: Cancel
    dialogs.answers = {platform::Answer::Cancel};
    EXPECT_FALSE(book.confirmDeleteLastQso());
    EXPECT_EQ(dialogs.shown.back().title, " Zentrel       Delete QSO !");

    const auto result = book.deleteLastQso();
    EXPECT_EQ(result.outcome, LogBook::DeleteOutcome::Deleted);
    EXPECT_EQ(result.deletedLine, qsoLine("K1DEF", "0"));
    EXPECT_EQ(folder.read("june.rl1"), before);
    EXPECT_EQ(folder.read("june.rlg"), formats::joinCrLf({Title, Line2, qsoLine("K1ABC")}));
    EXPECT_EQ(totalsOf(book).dupeCount, 0);
    EXPECT_EQ(totalsOf(book).qsoTotal, 1);
    // One QSO left: "DL" does nothing.
    EXPECT_EQ(book.deleteLastQso().outcome, LogBook::DeleteOutcome::TooFewQsos);
    EXPECT_EQ(book.lineCount(), 3);
}

// Two programs on one log (a second copy, horalix, an editor): a rewrite
// from memory must not drop what the other saved since the load.
TEST_F(LogBookTest, ARewriteAfterAnotherProgramChangedTheLogIsRefused)
{
    writeLog("june.rlg", {qsoLine("K1ABC"), qsoLine("K1DEF")});
    LogBook other{folder.path(), dialogs};
    ASSERT_EQ(other.loadFile("june.rlg", false).outcome, LogBook::LoadResult::Outcome::Loaded);
    load("june.rlg");
    // This book's own saves keep it entitled to rewrite...
    ASSERT_TRUE(book.appendQso(entry("K2BBB"), "W1ROVER/R", "OFF").saved);
    // ...the other one's saves do not.
    ASSERT_TRUE(other.appendQso(entry("K1AAA"), "W1ROVER/R", "OFF").saved);
    const std::string both = folder.read("june.rlg");
    ASSERT_NE(both.find("K1AAA"), std::string::npos);

    struct Rewrite {
        const char* what;
        std::function<bool()> run;
    };
    const std::vector<Rewrite> rewrites{
        {"DL", [&] { return book.deleteLastQso().outcome == LogBook::DeleteOutcome::Deleted; }},
        {"edit or merge", [&] { return book.replaceLines(book.lines()); }},
    };
    for (const Rewrite& r : rewrites) {
        SCOPED_TRACE(r.what);
        dialogs.clear();
        EXPECT_FALSE(r.run());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_NE(dialogs.shown[0].text.find("changed by another program"), std::string::npos);
        EXPECT_EQ(folder.read("june.rlg"), both);
        EXPECT_FALSE(std::filesystem::exists(folder / "june.rl1"));
    }

    // A change that keeps the length is seen too.
    load("june.rlg");
    std::string sameLength = both;
    sameLength[sameLength.find("K1ABC") + 1] = 'X';
    folder.write("june.rlg", sameLength);
    dialogs.clear();
    EXPECT_NE(book.deleteLastQso().outcome, LogBook::DeleteOutcome::Deleted);
    EXPECT_EQ(folder.read("june.rlg"), sameLength);

    // Loaded again, the log is this book's to change, from what is on disk.
    load("june.rlg");
    ASSERT_EQ(book.deleteLastQso().outcome, LogBook::DeleteOutcome::Deleted);
    EXPECT_EQ(folder.read("june.rl1"), sameLength);
    EXPECT_NE(folder.read("june.rlg").find("K2BBB"), std::string::npos);
}

TEST_F(LogBookTest, ALinkedLogStaysOneFileThroughDeleteAndSave)
{
    TempFolder elsewhere;
    elsewhere.write("june.rlg", formats::joinCrLf({Title, Line2, qsoLine("K1ABC"), qsoLine("K1DEF")}));
    std::filesystem::create_symlink(elsewhere / "june.rlg", folder / "june.rlg");
    load("june.rlg");
    ASSERT_EQ(book.deleteLastQso().outcome, LogBook::DeleteOutcome::Deleted);
    ASSERT_TRUE(book.appendQso(entry("K1GHI"), "W1ROVER/R", "OFF").saved);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "june.rlg"));
    const std::string target = elsewhere.read("june.rlg");
    EXPECT_EQ(target.find("K1DEF"), std::string::npos);
    EXPECT_NE(target.find("K1GHI"), std::string::npos);
    EXPECT_EQ(folder.read("june.rlg"), target);
}

TEST(BandChecks, UnknownBandTextsAreReported)
{
    ScriptedDialogs dialogs;
    EXPECT_TRUE(core::checkBandName("10368", dialogs));
    EXPECT_TRUE(core::checkBlankBand("Laser", dialogs));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(core::checkBandName(" ", dialogs));
    EXPECT_FALSE(core::checkBlankBand(" ", dialogs));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, " ?   No such band... \n\nCheck the end of your LOG file for\nblank spaces or "
                                     "empty lines. If so, use\n`DL` to delete the last empty line(s).");
    EXPECT_EQ(dialogs.shown[1].text, " ?   No such band...  OR\n\nDid you edit the log file?\nIf so, check the "
                                     "very end of\nthe file for a blank space/line.");
    EXPECT_EQ(dialogs.beeps, 1);
}

// --- a crash at any moment ---------------------------------------------------------------------

// A child saves QSOs as fast as it can and reports each save that returned;
// it is killed at a random moment. Whatever the moment, the log loads, holds
// every reported QSO in order, and has no partial line.
TEST(LogBookCrash, EveryReportedSaveSurvivesAKill)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "usb");
    const unsigned seed = zentrel::test::killSeed("EveryReportedSaveSurvivesAKill");
    SCOPED_TRACE("kill timings from seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int reportedBefore = 0; // QSOs of the current file reported by earlier children
    int torn = 0;
    for (int kill = 0; kill < 100; ++kill) {
        const bool newFile = kill % 5 == 0; // then four children carry on the same file
        const std::string stem = "crash" + std::to_string(kill / 5);
        if (newFile)
            reportedBefore = 0;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipeFds[0]);
            ScriptedDialogs dialogs;
            LogBook book(folder.path(), dialogs);
            if (newFile) {
                dialogs.inputs = {stem};
                book.createNewFile();
                book.setContest(Title, "02");
            } else {
                book.loadFile(stem + ".rlg", false);
            }
            const std::string usb = (folder / "usb").string();
            while (book.lineCount() < 2000) {
                const int number = book.lineCount() < 3 ? 1 : book.lineCount() - 1;
                if (book.appendQso(entry("K" + std::to_string(number)), "W1ROVER/R", usb).saved)
                    (void)!write(pipeFds[1], &number, sizeof number);
            }
            pause();
        }
        close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        int reported = reportedBefore;
        for (int number = 0; read(pipeFds[0], &number, sizeof number) == sizeof number;)
            reported = std::max(reported, number);
        close(pipeFds[0]);

        ScriptedDialogs dialogs;
        LogBook book(folder.path(), dialogs);
        const auto result = book.loadFile(stem + ".rlg", false);
        torn += result.tornLines;
        if (reported == 0) { // killed before any save returned, perhaps before the file was made
            if (std::filesystem::exists(folder / (stem + ".rlg"))) {
                ASSERT_NE(result.outcome, LogBook::LoadResult::Outcome::Unreadable) << "kill " << kill;
            }
            continue;
        }
        ASSERT_EQ(result.outcome, LogBook::LoadResult::Outcome::Loaded) << "kill " << kill;
        ASSERT_GE(book.lineCount() - 2, reported) << "kill " << kill;
        EXPECT_EQ(book.line(1), Title);
        for (int n = 1; n <= book.lineCount() - 2; ++n)
            ASSERT_EQ(book.line(n + 2), qsoLine("K" + std::to_string(n))) << "kill " << kill << ", QSO " << n;
        const auto onDisk = formats::readTextLines(folder / (stem + ".rlg"));
        ASSERT_TRUE(onDisk) << onDisk.error();
        ASSERT_FALSE(onDisk.value().lastLineUnterminated) << "kill " << kill;
        reportedBefore = book.lineCount() - 2;
    }
    RecordProperty("tornLines", torn);
}

// A small and a large version of the same log, for writers that alternate
// between them while they are killed.
struct TwoVersions {
    std::vector<std::string> small{Title, "06/08/24       K1ABC-R        02"};
    std::vector<std::string> large;
    TwoVersions()
    {
        large = small;
        for (int n = 1; n <= 400; ++n)
            large.push_back(std::string(72, 'Q') + std::to_string(n));
        small.push_back(std::string(72, 'S'));
    }
    bool isOneOf(const std::string& bytes) const
    {
        return bytes == formats::joinCrLf(small) || bytes == formats::joinCrLf(large);
    }
};

// 30 times: `writer` runs in a child and calls its `ready` once it has
// loaded what it needs; the child is killed at a random moment within 20 ms
// after that, and `check` looks at what it left.
template <class Writer, class Check>
void killWhileWriting(Writer writer, Check check)
{
    const unsigned seed = zentrel::test::killSeed(::testing::UnitTest::GetInstance()->current_test_info()->name());
    SCOPED_TRACE("kill timings from seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    for (int kill = 0; kill < 30; ++kill) {
        int readyFds[2];
        ASSERT_EQ(pipe(readyFds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(readyFds[0]);
            writer([fd = readyFds[1]] { (void)!write(fd, "r", 1); });
            _exit(0);
        }
        close(readyFds[1]);
        char byte = 0;
        (void)!read(readyFds[0], &byte, 1);
        close(readyFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        check(kill);
    }
}

// The editor's save and the merge replace the whole log: a kill at any
// moment leaves the old log or the new one, never a mix or a part.
TEST(LogBookCrash, AWholeLogReplacementIsTheOldOrTheNewLog)
{
    TempFolder folder;
    const TwoVersions versions;
    folder.write("edit.rlg", formats::joinCrLf(versions.small));
    killWhileWriting(
        [&](auto ready) {
            ScriptedDialogs dialogs;
            LogBook book(folder.path(), dialogs);
            book.loadFile("edit.rlg", false);
            ready();
            for (int i = 0;; ++i)
                book.replaceLines(i % 2 ? versions.small : versions.large);
        },
        [&](int kill) { ASSERT_TRUE(versions.isOneOf(folder.read("edit.rlg"))) << "kill " << kill; });
}

// The undo copy (".rl1", written before an edit or a deletion) and the
// ".bak" copy are whole-file writes too: killed at any moment, each is
// absent, the old copy or the new one, never a part.
TEST(LogBookCrash, TheUndoAndBakCopiesAreTheOldOrTheNewCopy)
{
    TempFolder folder;
    const TwoVersions versions;
    folder.write("copies.rlg", formats::joinCrLf(versions.small));
    int seenCopies = 0;
    killWhileWriting(
        [&](auto ready) {
            ScriptedDialogs dialogs;
            LogBook book(folder.path(), dialogs);
            book.loadFile("copies.rlg", false);
            ready();
            for (int i = 0;; ++i) {
                book.writeUndoCopy();
                book.writeManualBackup();
                book.replaceLines(i % 2 ? versions.small : versions.large);
            }
        },
        [&](int kill) {
            for (const char* copy : {"copies.rl1", "copies.bak"}) {
                if (folder.exists(copy)) {
                    ASSERT_TRUE(versions.isOneOf(folder.read(copy))) << copy << ", kill " << kill;
                }
            }
            seenCopies += folder.exists("copies.rl1") || folder.exists("copies.bak");
        });
    // The kills fell while copies were being written, not all before.
    EXPECT_GT(seenCopies, 0);
}

} // namespace
