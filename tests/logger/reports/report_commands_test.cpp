// The reports' call-field commands without a window: BC, SS, ED, MF and SF
// typed into the call field, what each does itself and what it asks a
// window to show.
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/core/log_book.h"
#include "logger/reports/log_copies.h"
#include "logger/reports/report_commands.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zentrel;

namespace {

const std::vector<std::string> JuneLog = {
    "2024 ARRL June VHF QSO Party",
    "06/08/24       K1ABC-R        02",
    "144   PH  06/08/24  1405  K2XYZ             FN20jk       FN31   1-144   1",
    "432   PH  06/09/24  0001  W1AW              FN20jk       FN31   1-432   2",
};

class ReportCommands : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    core::CoreSession session{folder.path(), dialogs, clock, store};
    core::EntryLine entry{session};
    reports::ReportCommands commands{session, entry};
    std::vector<std::vector<std::string>> lists;
    int editorWanted = 0;
    int mergeWanted = 0;
    std::vector<std::string> unhandled;

    void SetUp() override
    {
        QObject::connect(&commands, &reports::ReportCommands::listShown,
                         [this](const std::vector<std::string>& lines) { lists.push_back(lines); });
        QObject::connect(&commands, &reports::ReportCommands::logEditorWanted, [this] { ++editorWanted; });
        QObject::connect(&commands, &reports::ReportCommands::mergeFileWanted, [this] { ++mergeWanted; });
        QObject::connect(&entry, &core::EntryLine::commandRequested, [this](core::CallCommand c, const QString&) {
            unhandled.emplace_back(core::callCommandName(c));
        });
    }
    void call(const std::string& text)
    {
        entry.setField(core::EntryField::Call, text);
        entry.callKey();
    }
    void openLog(const std::vector<std::string>& lines)
    {
        folder.write("june.rlg", formats::joinCrLf(lines));
        ASSERT_EQ(session.loadLog("june.rlg").outcome, core::LogBook::LoadResult::Outcome::Loaded);
        dialogs.clear();
    }
};

TEST_F(ReportCommands, WithoutQsosOnlyTheBeaconListIsShown)
{
    call("BC");
    const std::vector<std::string> noBeacons = {"Actual freq = Dial freq", "", "", "Click window or <Esc> to close..."};
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], noBeacons);
    for (const char* typed : {"ED", "MF", "SF"}) {
        SCOPED_TRACE(typed);
        call(typed);
        EXPECT_EQ(editorWanted + mergeWanted, 0);
        EXPECT_TRUE(dialogs.shown.empty());
    }
    EXPECT_TRUE(unhandled.empty()); // every one was taken, none reported as missing
}

TEST_F(ReportCommands, EachSpellingAsksForItsWindowAndKeepsTheCall)
{
    openLog(JuneLog);
    struct Case {
        const char* typed;
        int editor, merge;
        const char* callAfter;
    } cases[] = {
        {"ED", 1, 0, ""}, {"EL", 1, 0, ""}, {"K2XYZ,ED", 1, 0, "K2XYZ"}, {"MF", 0, 1, ""}, {"N3QQ,MF", 0, 1, "N3QQ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        editorWanted = mergeWanted = 0;
        call(c.typed);
        EXPECT_EQ(editorWanted, c.editor);
        EXPECT_EQ(mergeWanted, c.merge);
        EXPECT_EQ(entry.fields().call, c.callAfter);
    }
    EXPECT_TRUE(unhandled.empty());
    EXPECT_TRUE(lists.empty());
}

TEST_F(ReportCommands, ALogLoadedInPartIsNotGivenToTheEditor)
{
    std::vector<std::string> lines = {JuneLog[0], JuneLog[1]};
    for (int i = 0; i < core::LogLineLimit + 5; ++i)
        lines.push_back(JuneLog[2]);
    openLog(lines);
    ASSERT_TRUE(session.log().partlyLoaded());
    call("ED");
    EXPECT_EQ(editorWanted, 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Log loaded in part");
    EXPECT_TRUE(commands.refusePartLog()); // the report writers ask the same
}

TEST_F(ReportCommands, OnScreenSummaryHasTheBandsUsedWithoutQsos)
{
    openLog(JuneLog);
    const auto has222 = [](const std::vector<std::string>& lines) {
        return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("  222 "); });
    };
    call("SS");
    session.bands().setBandActive(3); // 222 MHz used, nothing logged there
    call("SS");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_FALSE(has222(lists[0]));
    EXPECT_TRUE(has222(lists[1]));
    EXPECT_EQ(lists[1].size(), lists[0].size() + 1);
}

TEST_F(ReportCommands, SfCopiesTheLogAndTheNextMergeStartsThere)
{
    openLog(JuneLog);
    EXPECT_EQ(commands.mergeStartFolder(), folder.path().string());
    std::filesystem::create_directory(folder / "stick");
    const std::string target = (folder / "stick" / "june.rlg").string();

    struct Case {
        const char* name;
        std::optional<std::string> answer;
        std::vector<std::string> titles; // shown, in order
        bool copied;
    } cases[] = {
        {"cancelled", std::nullopt, {" Save log file to a USB stick."}, false},
        {"blank answer", std::string("   "), {" Save log file to a USB stick."}, false},
        {"missing folder", (folder / "gone" / "june.rlg").string(), {" Save log file to a USB stick.", " File write Error..."}, false},
        {"copied", target, {" Save log file to a USB stick.", " Completed..."}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        dialogs.inputs.push_back(c.answer);
        call("SF");
        std::vector<std::string> titles;
        for (const auto& shown : dialogs.shown)
            titles.push_back(shown.title);
        EXPECT_EQ(titles, c.titles);
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_TRUE(dialogs.shown[0].text.starts_with("Enter path/filename to save.")) << dialogs.shown[0].text;
        EXPECT_EQ(folder.exists("stick/june.rlg"), c.copied);
        EXPECT_EQ(commands.mergeStartFolder(), c.copied ? (folder / "stick").string() + "/" : folder.path().string());
    }
    EXPECT_EQ(folder.read("stick/june.rlg"), formats::joinCrLf(JuneLog));
    EXPECT_TRUE(unhandled.empty());
}

} // namespace
