// The entry line without a window: call-field commands, keys and the save.
#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::core;

namespace {

class Entry : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    CoreSession session{folder.path(), dialogs, clock, store};
    EntryLine entry{session};
    QStringList commands;

    void SetUp() override
    {
        clock.local = clock.utc = {2024, 6, 8, 14, 5, 0};
        session.options().setDupeMode(DupeMode::AfterCall);
        session.setStationField(&formats::StationRecord::call, "K1ABC-R");
        session.geometry().setCurrentGrid("FN20jk");
        session.chooseContest("2024 ARRL June VHF QSO Party", "02");
        session.bands().setBandField("144");
        session.utc().tick();
        entry.setField(EntryField::Date, session.utc().utcDate());
        entry.setField(EntryField::Time, session.utc().utcTime());
        QObject::connect(&entry, &EntryLine::commandRequested, [this](CallCommand c, const QString& argument) {
            commands << QString::fromLatin1(callCommandName(c).data()) + argument;
        });
    }
    void call(const std::string& text)
    {
        entry.setField(EntryField::Call, text);
        entry.callKey();
    }
    void grid(const std::string& text)
    {
        entry.setField(EntryField::Grid, text);
        entry.gridKey();
    }
    void openLog()
    {
        dialogs.inputs.push_back(std::string("test"));
        ASSERT_EQ(session.newLog(), LogBook::NewFileOutcome::Created);
    }
};

TEST_F(Entry, DelimitedCommandsDependOnTheChosenDelimiter)
{
    struct Case {
        Delimiter delimiter;
        const char* typed;
        const char* callAfter;
        const char* command; // "" when none
    } cases[] = {
        {Delimiter::Comma, "K2XYZ,GM", "K2XYZ", "GM"},
        {Delimiter::Comma, "K2XYZ,TO", "", "TO"},
        {Delimiter::Comma, "K2XYZ,XX", "K2XYZ", ""},
        {Delimiter::Period, "K2XYZ.GM", "K2XYZ", "GM"},
        {Delimiter::Period, "K2XYZ,GM", "K2XYZ,GM", ""}, // a comma is no delimiter then: a call
        {Delimiter::Backslash, "K2XYZ\\SS", "K2XYZ", "SS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        session.options().setDelimiter(c.delimiter);
        commands.clear();
        dialogs.clear();
        entry.setField(EntryField::Call, c.typed);
        entry.processCall();
        EXPECT_EQ(entry.fields().call, c.callAfter);
        EXPECT_EQ(commands.isEmpty() ? QString() : commands.first(), QString::fromLatin1(c.command));
    }
}

TEST_F(Entry, WholeFieldCommands)
{
    call("S25");
    EXPECT_TRUE(entry.fields().call.empty());

    call("F144");
    EXPECT_TRUE(entry.fields().call.empty());
    // The speed and the frequency query wait for the subsystems that take
    // them (the keyer registers the speed).
    EXPECT_EQ(commands, (QStringList{"S25", "F144"}));
    EXPECT_FALSE(entry.readyToSave()); // a frequency query is no call to save

    // No digit: a call, with the warning said in the window and no box
    // that would take the keys typed next.
    QStringList warnings;
    QObject::connect(&entry, &EntryLine::warningShown, [&](const QString& text) { warnings << text; });
    dialogs.clear();
    call("SAM");
    EXPECT_EQ(entry.fields().call, "SAM");
    EXPECT_TRUE(warnings.contains("No numeral in that call..."));
    EXPECT_TRUE(dialogs.shown.empty());

    EntryLine fresh(session);
    fresh.setField(EntryField::Call, "L"); // nothing to recall right after start
    fresh.callKey();
    EXPECT_TRUE(fresh.fields().call.empty());

    call("CW");
    EXPECT_EQ(entry.fields().mode, "CW");
    call("NG=fn31pr");
    EXPECT_EQ(session.geometry().nextGrid(), "FN31pr");
    EXPECT_EQ(session.geometry().hoursToNextGrid(), 0);
    call("G=fn21ab");
    EXPECT_EQ(session.geometry().currentGrid(), "FN21ab");
    EXPECT_EQ(session.station().grid, "FN21ab");
    EXPECT_TRUE(session.geometry().gridChanged());
}

TEST_F(Entry, SaveChecksAndTheSecondSaveIsRefused)
{
    entry.saveEntry();
    EXPECT_EQ(dialogs.shown.back().title, " Invalid data Entry !!!");

    call("K2XYZ");
    ASSERT_TRUE(entry.readyToSave());
    // No log file yet: the save is refused and the new file's name is
    // asked for at once; the entry stays for the save that follows.
    dialogs.inputs.push_back(std::string("test"));
    entry.saveEntry();
    ASSERT_GE(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[dialogs.shown.size() - 2].title, " Need filename!");
    EXPECT_EQ(dialogs.shown.back().kind, "input");
    EXPECT_EQ(session.log().logFileName(), "test.rlg");
    EXPECT_EQ(session.log().lineCount(), 0);
    EXPECT_TRUE(entry.readyToSave());

    std::vector<EntryField> missing;
    QObject::connect(&entry, &EntryLine::fieldsMissing,
                     [&](const QString&, const std::vector<EntryField>& empty) { missing = empty; });
    entry.setField(EntryField::Time, "");
    entry.saveEntry();
    EXPECT_EQ(missing, (std::vector<EntryField>{EntryField::Time, EntryField::Grid}));
    EXPECT_EQ(session.log().lineCount(), 0);

    entry.setField(EntryField::Time, "0000");
    grid("FN31");
    entry.saveEntry();
    ASSERT_EQ(session.log().lineCount(), 3);
    EXPECT_EQ(formats::LogLine(session.log().line(3)).time(), "0001");
    entry.saveEntry();
    EXPECT_EQ(dialogs.shown.back().title, " Invalid data Entry !!!");
    EXPECT_EQ(session.log().lineCount(), 3);
}

TEST_F(Entry, AutoAcceptAfterGridSavesOnTheGridsEnter)
{
    openLog();
    session.options().setAcceptMode(AcceptMode::Auto);
    session.options().setDupeMode(DupeMode::AfterGrid);
    dialogs.clear();
    call("K2XYZ");
    EXPECT_FALSE(entry.readyToSave());
    grid("fn31pr");
    ASSERT_EQ(session.log().lineCount(), 3) << ::testing::PrintToString(dialogs.texts());
    EXPECT_EQ(formats::LogLine(session.log().line(3)).grid(), "FN31pr");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(entry.lastGrid(), "FN31PR");

    // LG in the call field brings the last grid back and computes the
    // heading; the command itself is never logged as a call.
    session.geometry().clearPath();
    call("LG");
    EXPECT_EQ(entry.fields().grid, "FN31PR");
    EXPECT_TRUE(entry.fields().call.empty());
    EXPECT_TRUE(session.geometry().heading());
    EXPECT_EQ(session.log().lineCount(), 3);
}

TEST_F(Entry, RecallCommandsAndDeletion)
{
    openLog();
    for (const char* c : {"K2XYZ", "W1AW", "N3XX"}) {
        call(c);
        grid("FN31");
        entry.saveEntry();
    }
    ASSERT_EQ(session.log().lineCount(), 5);
    // Each recalled call is a dupe here: accepted, so it stays in the field.
    for (int i = 0; i < 3; ++i)
        dialogs.answers.push_back(platform::Answer::Yes);
    call("L2");
    EXPECT_EQ(entry.fields().call, "W1AW");
    call("S");
    EXPECT_EQ(entry.fields().call, "N3XX");
    call("L");
    EXPECT_EQ(entry.fields().call, "N3XX");

    dialogs.answers.push_back(platform::Answer::Cancel);
    call("DL");
    EXPECT_EQ(session.log().lineCount(), 5);
    dialogs.answers.push_back(platform::Answer::Ok);
    call("DL");
    EXPECT_EQ(session.log().lineCount(), 4);
    EXPECT_TRUE(entry.qsoJustDeleted());
    EXPECT_EQ(session.totals().qsoTotal, 2);
}

TEST_F(Entry, BothSpellingsOfACommandRunTheSameHandler)
{
    // A subsystem registers once; the whole-field form and the form typed
    // after a call reach it alike, the latter keeping the call.
    std::vector<std::pair<CallCommand, std::string>> ran;
    for (CallCommand c : {CallCommand::CwWindow, CallCommand::VoiceWindow, CallCommand::LogEditor,
                          CallCommand::GridWindow, CallCommand::GridMap})
        entry.commands().registerHandler(c, [&ran](CommandInvocation& i) { ran.emplace_back(i.command, i.call); });
    struct Case {
        const char* typed;
        CallCommand command;
        const char* callKept;
    } cases[] = {
        {"C", CallCommand::CwWindow, ""},       {"CO", CallCommand::CwWindow, ""},
        {"K1ABC,C", CallCommand::CwWindow, "K1ABC"}, {"K1ABC,CO", CallCommand::CwWindow, "K1ABC"},
        {"D", CallCommand::VoiceWindow, ""},    {"K1ABC,DO", CallCommand::VoiceWindow, "K1ABC"},
        {"EL", CallCommand::LogEditor, ""},     {"K1ABC,ED", CallCommand::LogEditor, "K1ABC"},
        {"SG", CallCommand::GridWindow, ""},    {"K1ABC,GW", CallCommand::GridWindow, "K1ABC"},
        {"G", CallCommand::GridMap, ""},        {"K1ABC,G", CallCommand::GridMap, "K1ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ran.clear();
        commands.clear();
        call(c.typed);
        ASSERT_EQ(ran.size(), 1u);
        EXPECT_EQ(ran[0].first, c.command);
        EXPECT_EQ(ran[0].second, c.callKept);
        EXPECT_EQ(entry.fields().call, c.callKept);
        EXPECT_TRUE(commands.isEmpty()); // taken, so not reported as waiting
    }
}

TEST_F(Entry, TheClockStampsTheEntryWithoutAWindow)
{
    session.utc().selectRealTime();
    clock.local = clock.utc = {2024, 6, 9, 0, 7, 0};
    session.utc().tick();
    EXPECT_EQ(entry.fields().time, "0007");
    EXPECT_EQ(entry.fields().date, "06/09/24");

    // A QSO saved by keys alone carries the stamped time.
    openLog();
    call("K2XYZ");
    grid("FN31");
    entry.saveEntry();
    ASSERT_EQ(session.log().lineCount(), 3);
    EXPECT_EQ(formats::LogLine(session.log().line(3)).time(), "0007");
}

TEST_F(Entry, HeadingAndDistanceAreClearedOrKeptTogether)
{
    call("K2XYZ");
    grid("FN31pr");
    const grid::GridGeometry& g = session.geometry();
    const auto heading = g.heading();
    const auto reciprocal = g.reciprocal();
    const auto distance = g.distance();
    ASSERT_TRUE(heading);
    ASSERT_TRUE(distance);
    for (const char* command : {"MO", "MO", "43", "K2XYZ,SL", "CW"}) {
        SCOPED_TRACE(command);
        call(command);
        EXPECT_EQ(g.heading(), heading);
        EXPECT_EQ(g.reciprocal(), reciprocal);
        EXPECT_EQ(g.distance(), distance);
    }
    call("W1AW"); // a new station: no stale heading beside a blank distance
    EXPECT_FALSE(g.heading());
    EXPECT_FALSE(g.reciprocal());
    EXPECT_FALSE(g.distance());
}

TEST_F(Entry, NothingOfTheLastCallStaysOnScreen)
{
    // What is shown belongs to the call in the field, or is empty: after a
    // save, a reset, and while a recalled call's dupe question is asked.
    openLog();
    QStringList whoseBands;
    QObject::connect(&entry, &EntryLine::neededBandsShown,
                     [&](const QString& call, const QStringList&) { whoseBands << call; });
    const auto pathShown = [this] {
        const grid::GridGeometry& g = session.geometry();
        return g.heading() || g.reciprocal() || g.distance();
    };
    call("K2XYZ");
    grid("FN31pr");
    ASSERT_TRUE(pathShown());
    whoseBands.clear();
    entry.saveEntry();
    ASSERT_EQ(session.log().lineCount(), 3);
    EXPECT_FALSE(pathShown()) << "after the save";
    EXPECT_EQ(whoseBands.value(0, QStringLiteral("none")), QString()) << "the needed bands emptied";

    call("W1AW");
    grid("EM69");
    entry.saveEntry();
    ASSERT_EQ(session.log().lineCount(), 4);
    // L2 and S recall a worked station (its dupe question comes up); L the
    // call typed last.
    struct Recall {
        const char* typed;
        const char* recalled;
        bool asked;
    } recalls[] = {{"L2", "K2XYZ", true}, {"S", "W1AW", true}, {"L", "N3XX", false}};
    for (const Recall& r : recalls) {
        SCOPED_TRACE(r.typed);
        call("N3XX");
        grid("EM69");
        ASSERT_TRUE(pathShown());
        bool asked = false;
        bool pathWhenAsked = false;
        dialogs.onAsk = [&] {
            asked = true;
            pathWhenAsked = pathShown();
        };
        dialogs.answers.push_back(platform::Answer::Yes);
        call(r.typed);
        EXPECT_EQ(entry.fields().call, r.recalled);
        EXPECT_EQ(asked, r.asked);
        EXPECT_FALSE(pathWhenAsked);
        EXPECT_FALSE(pathShown());
        dialogs.answers.clear();
    }
    dialogs.onAsk = nullptr;

    call("W1AW");
    grid("EM69");
    whoseBands.clear();
    entry.clearEntry();
    EXPECT_FALSE(pathShown()) << "after Escape";
    EXPECT_EQ(whoseBands.value(0, QStringLiteral("none")), QString());
}

TEST_F(Entry, EnterOnAPartOfAGridIsSaid)
{
    QStringList warnings;
    QObject::connect(&entry, &EntryLine::warningShown, [&](const QString& text) { warnings << text; });
    call("K2XYZ");
    dialogs.clear();
    grid("fn2");
    EXPECT_EQ(warnings.value(warnings.size() - 1),
              "FN2?   is not a whole grid: type 4 or 6 characters (FN20 or FN20jk).");
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_TRUE(dialogs.shown.empty()); // in the window, no box
    EXPECT_EQ(entry.fields().grid, "FN2"); // kept for the correction
}

TEST_F(Entry, TheDupeQuestionIsPutWithTheEarlierContactsInView)
{
    openLog();
    call("K2XYZ");
    grid("FN31");
    entry.saveEntry();
    call("W1AW");
    grid("FN31");
    entry.saveEntry();
    ASSERT_EQ(session.log().lineCount(), 4);

    // What the window is told before the question, and how many boxes the
    // operator had seen by then.
    std::size_t shownWhenListed = 99;
    int rowSelected = -1;
    QStringList listed;
    QObject::connect(&entry, &EntryLine::earlierContactsShown, [&](const QStringList& lines) {
        if (!lines.isEmpty() && shownWhenListed == 99) {
            listed = lines;
            shownWhenListed = dialogs.shown.size();
        }
    });
    QObject::connect(&entry, &EntryLine::dupeLineSelected, [&](int row) {
        if (rowSelected < 0)
            rowSelected = row;
    });
    dialogs.clear();
    dialogs.answers.push_back(platform::Answer::No);
    call("K2XYZ");
    ASSERT_EQ(dialogs.shown.size(), 1u); // the dupe question
    EXPECT_EQ(shownWhenListed, 0u);      // the contacts came first
    EXPECT_FALSE(listed.isEmpty());
    EXPECT_EQ(rowSelected, 0); // the first QSO of the log is the one it duplicates
}

TEST_F(Entry, CallFieldRefusedKeys)
{
    for (char c : std::string("\t\"',-.;[\\]`"))
        EXPECT_TRUE(callFieldRefuses(c, ',') || c == ',') << c;
    EXPECT_FALSE(callFieldRefuses(',', ','));   // the chosen delimiter passes
    EXPECT_TRUE(callFieldRefuses('.', ','));
    EXPECT_FALSE(callFieldRefuses('.', '.'));
    EXPECT_FALSE(callFieldRefuses('/', ','));   // rovers sign /R
    // What a call and the commands can hold, and nothing the code page
    // would turn into "?".
    EXPECT_EQ(callFieldText(QString::fromUtf8("W9\u20acQ")), "W9Q");
    EXPECT_EQ(callFieldText(QString::fromUtf8("K1\u00e9A\t\x7f-R")), "K1A-R");
    EXPECT_EQ(callFieldText(QStringLiteral("G=FN20jk")), "G=FN20jk");
}

} // namespace
