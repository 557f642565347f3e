// The session without a window: what choosing a contest or a sprint sets
// up, and what follows loading or creating a log, told by its signals.
#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/core_session.h"
#include "tests/logger/core/qso_fixture.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace zentrel;
using namespace zentrel::core;

namespace {

class Session : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    CoreSession session{folder.path(), dialogs, clock, store};
    // Every signal of the session and the band field, in order, with what
    // the session showed when it came.
    std::vector<std::string> heard;

    void SetUp() override
    {
        clock.local = clock.utc = {2024, 6, 8, 14, 5, 0};
        auto hear = [this](const char* what) {
            return [this, what] { heard.push_back(what); };
        };
        QObject::connect(&session, &CoreSession::contestChanged, [this] { heard.push_back("contest " + session.contestLabel()); });
        QObject::connect(&session, &CoreSession::bandListChanged, [this] {
            heard.push_back("list " + session.bandList().front() + ".." + session.bandList().back());
        });
        QObject::connect(&session.bands(), &BandState::bandFieldSet,
                         [this](const QString& band) { heard.push_back("band " + band.toStdString()); });
        QObject::connect(&session, &CoreSession::sprintChoiceWanted, hear("sprint?"));
        QObject::connect(&session, &CoreSession::logChanged, hear("log"));
        QObject::connect(&session, &CoreSession::logCreated, hear("created"));
        QObject::connect(&session, &CoreSession::logFileLoaded, [this](const LogBook::LoadResult& r) {
            heard.push_back(std::string(r.outcome == LogBook::LoadResult::Outcome::NoData ? "no data" : "loaded") +
                            " (" + std::to_string(dialogs.shown.size()) + " shown)");
        });
    }
    std::vector<std::string> heardFrom(const char* first) const
    {
        const auto at = std::find(heard.begin(), heard.end(), first);
        return {at, heard.end()};
    }
};

TEST_F(Session, SettingUpAContestPaintsItsLabelBandListAndBand)
{
    struct Case {
        const char* title;
        std::string code;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases{
        {"2024 ARRL June VHF QSO Party", "02",
         {"contest 2024 ARRL June VHF QSO Party", "list 50..Laser", "band 144"}},
        // The UHF contest starts its bands at 222 and on 222.
        {"2024 ARRL August UHF Contest", "03",
         {"contest 2024 ARRL August UHF Contest", "list 222..Laser", "band 222"}},
        // A sprint asks which sprint, once its band is set.
        {"2024 Spring Sprint", "06", {"contest 2024 Spring Sprint", "list 50..Laser", "band 144", "sprint?"}},
        // A title of another year is no contest of this one: no table, no sprint.
        {"2023 ARRL June VHF QSO Party", "0",
         {"contest 2023 ARRL June VHF QSO Party", "list 50..Laser", "band 144"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        heard.clear();
        session.utc().selectAfterContest("");
        const ContestSetup setup = session.setUpContest(c.title);
        EXPECT_EQ(setup.code, c.code);
        EXPECT_EQ(session.contestCode(), c.code);
        EXPECT_EQ(session.contestTitle(), c.title);
        EXPECT_EQ(session.bands().contestCode(), c.code);
        EXPECT_EQ(session.bandList(), setupBandList(c.code));
        EXPECT_EQ(heard, c.heard);
        // A contest is logged in real time.
        EXPECT_TRUE(session.utc().realTime());
    }
}

TEST_F(Session, ChoosingTheSprintRetitlesTheContestAndSetsItsBand)
{
    struct Case {
        const char* contest;
        const char* kind;
        std::string title;
        std::string band;
    };
    const std::vector<Case> cases{
        {"2024 Spring Sprint", "432-MHz Sprint", "2024 432-MHz Spring Sprint", "432"},
        {"2024 Spring Sprint", "903-MHz and up Sprint", "2024 Microwave Spring Sprint", "1296"},
        {"2024 Fall Sprint", "50-MHz Sprint", "2024 50-MHz Fall Sprint", "50"},
        {"2024 Generic Sprint", "222-MHz Sprint", "2024 222-MHz Sprint", "222"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " / " + c.kind);
        const std::string code = session.setUpContest(c.contest).code;
        heard.clear();
        session.chooseSprint(c.kind);
        // The list stays as the set-up left it; the title and band change.
        EXPECT_EQ(heard, (std::vector<std::string>{"contest " + c.title, "band " + c.band}));
        EXPECT_EQ(session.contestTitle(), c.title);
        EXPECT_EQ(session.contestCode(), code);
        EXPECT_EQ(session.bands().bandField(), c.band);
    }
}

TEST_F(Session, NoToTheFourCharacterGridQuestionAsksForTheSixCharacterOne)
{
    folder.write("june.rlg", formats::joinCrLf(test::logOf({{.band = "144", .ownGrid = "FN20"}}, "02")));
    session.options().setShowLastGridPrompt(true);
    dialogs.clear();
    dialogs.answers.push_back(platform::Answer::No);
    dialogs.inputs.push_back(std::string("fn20jk"));
    ASSERT_EQ(session.loadLog("june.rlg").outcome, LogBook::LoadResult::Outcome::Loaded);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, " Current Grid Square");
    EXPECT_EQ(session.ownGrid(), "FN20jk");
}

// What follows a load: the contest, its band list and band, the log, and
// only then (over the shown log) the question about a four-character grid.
TEST_F(Session, LoadingALogShowsItThenAsksAboutAFourCharacterGrid)
{
    struct Case {
        const char* what;
        std::string ownGrid;
        bool promptSetting;
        bool asked;
    };
    const std::vector<Case> cases{
        {"four-character grid, prompt on", "FN20", true, true},
        {"four-character grid, prompt off", "FN20", false, false},
        {"six-character grid", "FN20jk", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("june.rlg", formats::joinCrLf(test::logOf({{.band = "144", .ownGrid = "FN20"},
                                                                {.band = "432", .ownGrid = c.ownGrid}},
                                                               "02")));
        session.options().setShowLastGridPrompt(c.promptSetting);
        session.utc().selectAfterContest("");
        dialogs.clear();
        heard.clear();

        ASSERT_EQ(session.loadLog("june.rlg").outcome, LogBook::LoadResult::Outcome::Loaded);
        // The band list is in place before the log's last band is made current.
        EXPECT_EQ(heardFrom("list 50..Laser"),
                  (std::vector<std::string>{"list 50..Laser", "band 432", "contest 2024 ARRL June VHF QSO Party", "log",
                                            "loaded (0 shown)"}));
        EXPECT_EQ(session.bandList(), loadedBandList("02"));
        EXPECT_EQ(session.ownGrid(), c.ownGrid);
        EXPECT_TRUE(session.utc().realTime());
        EXPECT_TRUE(session.logLoaded());
        if (c.asked) {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].title, " Last grid activated is FN20");
            EXPECT_EQ(dialogs.shown[0].kind, "ask"); // a question, answered Yes by default
            EXPECT_EQ(dialogs.beeps, 1);
        } else {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(dialogs.beeps, 0);
        }
    }
}

TEST_F(Session, AnEmptyLogFileSaysSoAndLeavesTheContestAlone)
{
    session.setUpContest("2024 ARRL June VHF QSO Party");
    folder.write("empty.rlg", "");
    heard.clear();
    const auto result = session.loadLog("empty.rlg");
    ASSERT_EQ(result.outcome, LogBook::LoadResult::Outcome::NoData);
    // One beep from the load itself; no log, band or list changes.
    EXPECT_EQ(heard, (std::vector<std::string>{"contest Select Contest name...", "no data (0 shown)"}));
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_EQ(session.contestCode(), "02");
    EXPECT_EQ(session.log().logFileName(), "empty.rlg");

    // An unreadable file changes nothing at all.
    heard.clear();
    std::filesystem::create_directory(folder / "folder.rlg");
    EXPECT_EQ(session.loadLog("folder.rlg").outcome, LogBook::LoadResult::Outcome::Unreadable);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(session.contestLabel(), "Select Contest name...");
}

TEST_F(Session, ALogEndingInALineWithoutABandSaysSoAndCountsItNowhere)
{
    const auto log = test::logOf({test::Qso{.marker = "1-144"}, test::Qso{.call = "K2XYZ", .grid = "FN32", .marker = "2-144"}});
    struct Case {
        const char* what;
        std::string lastLine;
        std::string shownStart;
    };
    const Case cases[] = {
        {"a blank line", "", " ?   No such band...  OR"},
        {"a line of blanks", "      ", " ?   No such band...  OR"},
        {"a band typed wrong by hand", "145   CW  06/10/24  1300  W9XX              FN20         FN31           1",
         "145?   No such band... "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = log;
        lines.push_back(c.lastLine);
        folder.write("june.rlg", formats::joinCrLf(lines));
        dialogs.clear();
        ASSERT_EQ(session.loadLog("june.rlg").outcome, LogBook::LoadResult::Outcome::Loaded);
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown[0].text.rfind(c.shownStart, 0), 0u) << dialogs.shown[0].text;
        EXPECT_EQ(session.totals().qsoTotal, 2);
        EXPECT_EQ(session.totals().bandQsoCount[bandIndex("144")], 2);
        // A line without a band leaves the band in use a band.
        EXPECT_NE(session.bands().currentBand(), 0);
    }
}

TEST_F(Session, ANewLogFileIsLoggedInRealTime)
{
    session.setUpContest("2024 ARRL June VHF QSO Party");
    session.utc().selectAfterContest("");
    heard.clear();
    dialogs.inputs.push_back(std::string("test"));
    ASSERT_EQ(session.newLog(), LogBook::NewFileOutcome::Created);
    EXPECT_EQ(heard, (std::vector<std::string>{"log", "created"}));
    EXPECT_TRUE(session.utc().realTime());

    // A cancelled name leaves everything as it was.
    heard.clear();
    session.utc().selectAfterContest("");
    dialogs.inputs.push_back(std::nullopt);
    EXPECT_EQ(session.newLog(), LogBook::NewFileOutcome::Cancelled);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(session.utc().realTime());
}

} // namespace
