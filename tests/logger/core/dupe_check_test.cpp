#include "logger/core/dupe_check.h"
#include "logger/core/scoring.h"
#include "tests/logger/core/qso_fixture.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace zentrel::core;
using zentrel::platform::Answer;
using zentrel::test::logOf;
using zentrel::test::Qso;
using zentrel::test::ScriptedDialogs;

namespace {

const std::string FixedDupeText = "W1AW Dupe for 144 MHz at 1200 on 06/10/24\n\n"
                                  "Accept QSO ?   [ TAB ] over to < YES > to:\n\n"
                                  "Log it as a dupe, QSO not counted, zero points.";

TEST(checkDupe, SameCallBandAndOwnGridIsADupeWhateverElse)
{
    struct Case {
        const char* what;
        EntryFields entry;
        bool dupe;
    };
    const auto log = logOf({Qso{.band = "144", .ownGrid = "FN20"}});
    const Case cases[] = {
        {"again from the same grid", {"W1AW", "144", "FN20", "FN31"}, true},
        {"own grid is compared on four characters", {"W1AW", "144", "FN20jk", "FN31"}, true},
        {"rover moved on", {"W1AW", "144", "FN21", "FN31"}, false},
        {"other band", {"W1AW", "432", "FN20", "FN31"}, false},
        {"other call", {"W1AWX", "144", "FN20", "FN31"}, false},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        const DupeCheckResult r = checkDupe(log, c.entry, DupeMode::AfterCall, dialogs);
        EXPECT_EQ(r.asked, c.dupe) << c.what;
        EXPECT_EQ(dialogs.shown.size(), c.dupe ? 1U : 0U) << c.what;
        EXPECT_EQ(r.dupeLine, c.dupe ? 3 : 0) << c.what;
        // Earlier contacts with the call are listed and the grid suggested either way.
        EXPECT_EQ(r.earlierContactsList.empty(), c.entry.call != "W1AW") << c.what;
    }
}

TEST(checkDupe, NoEarlierContactMayBeSavedAtOnce)
{
    ScriptedDialogs dialogs;
    const auto r = checkDupe(logOf({Qso{}}), {"K1ABC", "144", "FN20", ""}, DupeMode::AfterCall, dialogs);
    EXPECT_TRUE(r.readyToSave);
    EXPECT_FALSE(r.dupeFlag);
    EXPECT_FALSE(r.gridField);
    EXPECT_TRUE(r.earlierContactsList.empty());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.beeps, 0);
}

TEST(checkDupe, RefusedDupeEmptiesTheEntry)
{
    ScriptedDialogs dialogs;
    dialogs.answers = {Answer::No};
    const auto log = logOf({Qso{.time = "1100"}, Qso{.band = "432", .grid = "FN32"}, Qso{}});
    const auto r = checkDupe(log, {"W1AW", "144", "FN20", ""}, DupeMode::AfterCall, dialogs);

    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].text, FixedDupeText);
    EXPECT_EQ(dialogs.shown[0].title, " Dupe QSO ?");
    EXPECT_EQ(dialogs.shown[0].icon, zentrel::platform::Icon::Warning);
    EXPECT_EQ(dialogs.beeps, 1);
    // The latest dupe is the one shown and selected in the log list.
    EXPECT_EQ(r.dupeLine, 5);
    EXPECT_EQ(r.dupeListIndex(), 2);
    EXPECT_EQ(r.lastCall, "W1AW");

    EXPECT_FALSE(r.accepted);
    EXPECT_FALSE(r.dupeFlag);
    EXPECT_FALSE(r.readyToSave);
    EXPECT_TRUE(r.clearCallAndGrid);
    EXPECT_FALSE(r.gridField);
    EXPECT_TRUE(r.disableSave);
    EXPECT_EQ(r.focus, EntryFocus::Call);
}

TEST(checkDupe, AcceptedDupeIsSavedWithZeroPoints)
{
    ScriptedDialogs dialogs;
    dialogs.answers = {Answer::Yes};
    const auto log = logOf({Qso{.marker = "1-144"}});
    const EntryFields entry{"W1AW", "144", "FN20", ""};
    const auto r = checkDupe(log, entry, DupeMode::AfterCall, dialogs);

    EXPECT_TRUE(r.dupeFlag);
    EXPECT_TRUE(r.readyToSave);
    EXPECT_FALSE(r.disableSave);
    EXPECT_EQ(r.gridField, "FN31");
    EXPECT_EQ(r.focus, EntryFocus::Grid);

    const SaveScore s = scoreForSave(log, "01", {entry.call, entry.band, entry.ownGrid, *r.gridField}, r.dupeFlag, 0);
    EXPECT_TRUE(s.dupe);
    EXPECT_EQ(s.qsoPointsValue, "0");
    EXPECT_EQ(s.newMultMarker, "");
}

TEST(checkDupe, QuestionNamesTheBandInItsUnit)
{
    struct Case {
        const char* call;
        const char* band;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"W1AW", "10368", "W1AW Dupe for 10368 MHz at 1200 on 06/10/24\n\nAccept QSO ?   [ TAB ] over to < YES > to:\n\n"
                          "Log it as a dupe, QSO not counted, zero points.",
         " Dupe QSO ?"},
        {"W1AW", "24G", "W1AW Dupe for 24GHz at 1200 on 06/10/24\n\nAccept QSO ?   [ TAB ] over to < YES > to:\n\n"
                        "Log it as a dupe, QSO not counted, zero points.",
         " Dupe QSO ?"},
        {"K1ABC/R", "144", "K1ABC/R Dupe for 144 MHz at 1200 on 06/10/24\n\nAccept QSO ?   [ TAB ] over to < YES > to:\n"
                           "Log as /R or /M by entering the correct grid.",
         " Rover or Mobile QSO"},
        {"K1ABC/M", "120G", "K1ABC/M Dupe for 120GHz at 1200 on 06/10/24\n\nAccept QSO ?   [ TAB ] over to < YES > to:\n"
                            "Log as /R or /M by entering the correct grid.",
         " Rover or Mobile QSO"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        checkDupe(logOf({Qso{.band = c.band, .call = c.call}}), {c.call, c.band, "FN20", ""}, DupeMode::AfterCall,
                  dialogs);
        ASSERT_EQ(dialogs.shown.size(), 1U) << c.band;
        EXPECT_EQ(dialogs.shown[0].text, c.text);
        EXPECT_EQ(dialogs.shown[0].title, c.title);
    }
}

TEST(checkDupe, RoverInANewGridIsRetestedAtTheSave)
{
    const auto log = logOf({Qso{.call = "K1ABC/R", .grid = "FN31"}});
    ScriptedDialogs dialogs;
    dialogs.answers = {Answer::Yes};
    const auto r = checkDupe(log, {"K1ABC/R", "144", "FN20", ""}, DupeMode::AfterCall, dialogs);
    ASSERT_TRUE(r.asked);
    ASSERT_TRUE(r.dupeFlag);

    // The operator then types the grid the rover is in now.
    const SaveScore moved = scoreForSave(log, "01", {"K1ABC/R", "144", "FN20", "FN32"}, r.dupeFlag, 0);
    EXPECT_FALSE(moved.dupe);
    EXPECT_EQ(moved.qsoPointsValue, "1");
    EXPECT_EQ(moved.newMultMarker, "1-144");

    const SaveScore stayed = scoreForSave(log, "01", {"K1ABC/R", "144", "FN20", "FN31jk"}, r.dupeFlag, 0);
    EXPECT_TRUE(stayed.dupe);
    EXPECT_EQ(stayed.qsoPointsValue, "0");
}

TEST(checkDupe, AfterGridOnlyAStationInTheSameGridIsAsked)
{
    const auto log = logOf({Qso{.call = "K1ABC/R", .grid = "FN31"}, Qso{.band = "432", .call = "K1ABC/R", .grid = "FN42"}});

    ScriptedDialogs quiet;
    const auto moved = checkDupe(log, {"K1ABC/R", "144", "FN20", "FN32"}, DupeMode::AfterGrid, quiet);
    EXPECT_TRUE(quiet.shown.empty());
    EXPECT_EQ(quiet.beeps, 0);
    EXPECT_TRUE(moved.readyToSave);
    EXPECT_FALSE(moved.dupeFlag);
    EXPECT_FALSE(moved.gridField);
    EXPECT_EQ(moved.earlierContactsList.size(), 4U);

    ScriptedDialogs asked;
    asked.answers = {Answer::Yes};
    const auto same = checkDupe(log, {"K1ABC/R", "144", "FN20", "FN31"}, DupeMode::AfterGrid, asked);
    ASSERT_EQ(asked.shown.size(), 1U);
    EXPECT_TRUE(same.dupeFlag);
    EXPECT_TRUE(same.readyToSave);
    EXPECT_TRUE(same.disableSave);
    // The typed grid stays; the latest contact's grid (FN42, on 432) would be wrong here.
    EXPECT_FALSE(same.gridField);

    ScriptedDialogs refused;
    refused.answers = {Answer::No};
    const auto no = checkDupe(log, {"K1ABC/R", "144", "FN20", "FN31"}, DupeMode::AfterGrid, refused);
    EXPECT_FALSE(no.readyToSave);
    EXPECT_FALSE(no.dupeFlag);
    EXPECT_TRUE(no.clearCallAndGrid);
}

TEST(checkDupe, EarlierContactsAreListedByBand)
{
    const auto log = logOf({Qso{.band = "24G", .grid = "FN42"}, Qso{.band = "432", .ownGrid = "FN21"},
                            Qso{.band = "10368", .grid = "FN31jk"}, Qso{.call = "W1AWX", .grid = "EM10"},
                            Qso{.band = "144", .ownGrid = "FN22", .grid = "FN32"}});
    ScriptedDialogs dialogs;
    const auto r = checkDupe(log, {"W1AW", "144", "FN20", ""}, DupeMode::AfterCall, dialogs);
    EXPECT_EQ(r.earlierContactsList,
              (std::vector<std::string>{"W1AW worked:", "", "FN32 on 144 in FN22", "FN31 on 432 in FN21",
                                        "FN31jk on 10368 in FN20", "FN42 on 24G in FN20"}));
    EXPECT_EQ(r.foundGrid, "FN32"); // the latest in log order
    EXPECT_FALSE(r.asked);
}

TEST(checkDupe, ManyEarlierContactsListTheFirstFortyAndTestThemAll)
{
    std::vector<Qso> qsos(45, Qso{.band = "432", .grid = "FN31"});
    qsos.back() = Qso{.band = "144", .grid = "FN33"};
    ScriptedDialogs dialogs;
    const auto r = checkDupe(logOf(qsos), {"W1AW", "144", "FN20", ""}, DupeMode::AfterCall, dialogs);
    EXPECT_EQ(r.earlierContacts.size(), MaxEarlierContacts);
    EXPECT_EQ(r.earlierContactsList.size(), 1 + MaxEarlierContacts); // no blank line above six
    EXPECT_EQ(r.foundGrid, "FN33");
    EXPECT_EQ(r.dupeLine, 47);
    EXPECT_TRUE(r.asked);
}

TEST(checkDupe, ShortAndBrokenLinesNeverMatch)
{
    const std::vector<std::string> log{"title", "06/10/24 K1ROV 01", "", "144", "144   CW  06/10/24  1200  W1AW"};
    ScriptedDialogs dialogs;
    const auto r = checkDupe(log, {"W1AW", "144", "FN20", ""}, DupeMode::AfterCall, dialogs);
    EXPECT_TRUE(dialogs.shown.empty()); // the own grid "" is not FN20
    EXPECT_EQ(r.earlierContacts.size(), 1U);
    EXPECT_TRUE(r.readyToSave);
}

} // namespace
