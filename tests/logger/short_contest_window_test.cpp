// A short contest typed into the real main window with keys only: the log
// file on disk must come out to the byte.
#include "logger/core/contest_window.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/app/logger_app.h"
#include "logger/main_form_window.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zentrel;
using platform::Answer;

namespace {

class ShortContest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    test::RecordingLauncher launcher;
    app::LoggerApp app{folder.path(), dialogs, clock, store};
    core::CoreSession& session = app.core();
    std::unique_ptr<MainForm> form;

    void SetUp() override
    {
        session.setLauncher(&launcher);
        clock.local = clock.utc = {2024, 6, 8, 14, 5, 0};
        session.loadStation(); // a new folder: the defaults
        session.setStationField(&formats::StationRecord::call, "K1ABC-R");
        form = std::make_unique<MainForm>(app);
        form->show();
    }
    template <typename T>
    T* find(const char* name) const
    {
        T* w = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
    void typeEnter(const char* name, const char* text)
    {
        QTest::keyClicks(field(name), QLatin1String(text));
        QTest::keyClick(field(name), Qt::Key_Return);
    }
    void saveKey() { QTest::keyClick(find<QPushButton>("saveButton"), Qt::Key_Return); }
    void logQso(const char* call, const char* grid)
    {
        typeEnter("CallSign", call);
        typeEnter("Exchange", grid);
        saveKey();
    }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }
    void chooseJune()
    {
        form->loggingPanel()->openContestWindow();
        auto* contests = form->loggingPanel()->contestWindow()->findChild<QListWidget*>(QStringLiteral("lstContests"));
        contests->setCurrentRow(1);
        QTest::keyClick(contests, Qt::Key_Return);
    }
    // The June contest in a new log "june", with 144 and 432 QSOs logged.
    void twoQsosInJune()
    {
        chooseJune();
        dialogs.inputs.push_back(std::string("june"));
        find<QAction>("mNewFile")->trigger();
        logQso("K2XYZ", "FN31pr");
        typeEnter("CallSign", "43");
        logQso("W1AW", "FN31");
    }
};

TEST_F(ShortContest, TypedWithKeysOnly)
{
    // June contest from the contest window, by arrow keys and Enter.
    form->loggingPanel()->openContestWindow();
    auto* contests = form->loggingPanel()->contestWindow()->findChild<QListWidget*>(QStringLiteral("lstContests"));
    contests->setCurrentRow(0);
    QTest::keyClick(contests, Qt::Key_Down);
    QTest::keyClick(contests, Qt::Key_Return);
    ASSERT_EQ(session.contestCode(), "02");

    // The first save asks for a file name, then goes through.
    dialogs.inputs.push_back(std::string("june"));
    typeEnter("CallSign", "k2xyz");
    typeEnter("Exchange", "FN31PR");
    saveKey();
    ASSERT_EQ(dialogs.shown.back().title, " Extension .rlg is assumed...");
    EXPECT_EQ(dialogs.shown[dialogs.shown.size() - 2].title, " Need filename!");
    saveKey();
    ASSERT_EQ(session.log().lineCount(), 3);
    EXPECT_TRUE(field("CallSign")->text().isEmpty());

    // Past midnight: the clock's "0000" is stored as "0001".
    clock.local = clock.utc = {2024, 6, 9, 0, 0, 30};
    session.utc().tick();
    typeEnter("CallSign", "43");
    EXPECT_EQ(find<QComboBox>("Band")->currentText(), "432");
    logQso("W1AW", "FN31");

    // The same station again from the same grid: refused, then accepted.
    dialogs.clear();
    typeEnter("CallSign", "W1AW");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "ask");
    EXPECT_TRUE(field("CallSign")->text().isEmpty());
    saveKey();
    EXPECT_EQ(dialogs.shown.back().title, " Invalid data Entry !!!");
    EXPECT_EQ(session.log().lineCount(), 4);
    dialogs.answers.push_back(Answer::Yes);
    logQso("W1AW", "FN31");
    EXPECT_EQ(session.log().lineCount(), 5) << ::testing::PrintToString(dialogs.texts());

    // A rover, then the rover again from a grid already worked on the band:
    // accepted as a dupe, the re-test at the save finds it moved.
    typeEnter("CallSign", "2");
    logQso("K3ABC/R", "FN10");
    dialogs.answers.push_back(Answer::Yes);
    logQso("K3ABC/R", "FN31");
    EXPECT_EQ(session.log().lineCount(), 7);

    // A new own grid: the same station is no dupe from there.
    typeEnter("CallSign", "G=FN21AB");
    EXPECT_EQ(label("TXExch"), "FN21ab");
    dialogs.clear();
    logQso("K2XYZ", "FN31");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(label("lblGridsActivated"), "Grids = 2");
    EXPECT_EQ(label("Score"), "30"); // 6 points x (3 multipliers + 2 grids)

    // L2 brings back the call of the second-last QSO.
    typeEnter("CallSign", "L2");
    EXPECT_EQ(field("CallSign")->text(), "K3ABC/R");
    QTest::keyClick(field("CallSign"), Qt::Key_Escape);
    EXPECT_TRUE(field("CallSign")->text().isEmpty());

    // DL: cancelled, then confirmed.
    dialogs.answers.push_back(Answer::Cancel);
    typeEnter("CallSign", "DL");
    EXPECT_EQ(session.log().lineCount(), 8);
    EXPECT_FALSE(folder.exists("june.rl1"));
    dialogs.answers.push_back(Answer::Ok);
    typeEnter("CallSign", "DL");
    EXPECT_EQ(session.log().lineCount(), 7);

    EXPECT_EQ(folder.read("june.rlg"), test::readFileBytes(test::testData("short_contest.rlg")));
    EXPECT_EQ(folder.read("june.rl1"), test::readFileBytes(test::testData("short_contest.rl1")));
    EXPECT_EQ(label("Score"), "15"); // 5 points x 3 multipliers, one own grid left
    EXPECT_EQ(label("lblQsoTotal"), "4");
}

TEST_F(ShortContest, CabrilloAndSummaryFromTheMenus)
{
    twoQsosInJune();
    typeEnter("CallSign", "9");
    logQso("N3XX", "FN10ab");
    ASSERT_EQ(session.log().lineCount(), 5);
    EXPECT_EQ(label("Score"), "18"); // (1 + 2 + 3) points x 3 multipliers

    // The menus name the files they write.
    EXPECT_EQ(find<QAction>("mWriteCabrillo")->text(), "Write Cabrillo Log  [K1ABC-R.log]");
    EXPECT_EQ(find<QAction>("mWriteSummary")->text(), "Write summary  [K1ABC-R.sum]");
    dialogs.clear();
    find<QAction>("mWriteCabrillo")->trigger();
    const std::string cabrillo = folder.read("K1ABC-R.log");
    EXPECT_EQ(cabrillo.rfind("START-OF-LOG:", 0), 0u);
    // The check of the written entry is shown: Cabrillo 3.0, with the
    // station file's old rover word written as its current one.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Cabrillo check");
    EXPECT_EQ(dialogs.shown[0].text,
              "K1ABC-R.log is ready to submit: it follows Cabrillo 3.0, and a current reader takes every line of it.");
    EXPECT_NE(cabrillo.find("CATEGORY-STATION: ROVER-LIMITED\r\n"), std::string::npos);
    EXPECT_NE(cabrillo.find("CALLSIGN: K1ABC/R\r\n"), std::string::npos);
    EXPECT_NE(cabrillo.find("CONTEST: ARRL-VHF-JUN\r\n"), std::string::npos);
    EXPECT_NE(cabrillo.find("CLAIMED-SCORE: 18\r\n"), std::string::npos);
    EXPECT_NE(cabrillo.find("QSO:   144 PH 2024-06-08 1405 K1ABC/R           FN20jk K2XYZ             FN31pr\r\n"),
              std::string::npos)
        << cabrillo;
    EXPECT_NE(cabrillo.find("QSO:   902 PH 2024-06-08 1405 K1ABC/R           FN20jk N3XX              FN10ab\r\n"),
              std::string::npos);
    EXPECT_TRUE(cabrillo.ends_with("END-OF-LOG:\r\n"));

    // The older layout, ticked in the Log menu, is written as it always was
    // and the box says it is not ready; unticked, 3.0 again.
    find<QAction>("mLegacyCabrillo")->trigger();
    dialogs.clear();
    find<QAction>("mWriteCabrillo")->trigger();
    const std::string legacy = folder.read("K1ABC-R.log");
    EXPECT_NE(legacy.find("\r\nARRL-SECTION: "), std::string::npos) << legacy;
    EXPECT_NE(legacy.find("CATEGORY-STATION: LIMITED ROVER\r\n"), std::string::npos);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.rfind("K1ABC-R.log is not ready to submit: ", 0), 0u);
    find<QAction>("mLegacyCabrillo")->trigger();
    dialogs.clear();
    find<QAction>("mWriteCabrillo")->trigger();
    EXPECT_EQ(folder.read("K1ABC-R.log"), cabrillo);
    dialogs.clear();

    find<QAction>("mWriteSummary")->trigger();
    const std::string summary = folder.read("K1ABC-R.sum");
    EXPECT_NE(summary.find("Claimed score = 18"), std::string::npos) << summary;
    EXPECT_EQ(label("Score"), "18");
    EXPECT_EQ(label("TMults"), "3");
    // The entry opened once for each of its three writes, then the sheet.
    ASSERT_EQ(launcher.opened.size(), 4u);
    EXPECT_EQ(launcher.opened[0].filename(), "K1ABC-R.log");
    EXPECT_EQ(launcher.opened[3].filename(), "K1ABC-R.sum");
}

TEST_F(ShortContest, TheClaimedScoreIsTheLogsWhateverTheWindowShows)
{
    twoQsosInJune();
    ASSERT_EQ(label("Score"), "6"); // (1 + 2) points x 2 multipliers

    // A label painted by something else is no score to claim.
    form->findChild<QLabel*>(QStringLiteral("Score"))->setText(QStringLiteral("999"));
    find<QAction>("mWriteCabrillo")->trigger();
    EXPECT_NE(folder.read("K1ABC-R.log").find("CLAIMED-SCORE: 6\r\n"), std::string::npos);
    EXPECT_EQ(session.scoreCaptions().score, "6");
}

TEST_F(ShortContest, AReportSaysWhereItWentAndShowsItselfWithoutAnEditor)
{
    twoQsosInJune();
    launcher.editorStarts = false;
    find<QAction>("mWriteCabrillo")->trigger();

    const QString where = form->statusBar()->currentMessage();
    EXPECT_TRUE(where.startsWith(QStringLiteral("Cabrillo entry written to "))) << where.toStdString();
    EXPECT_TRUE(where.endsWith(QStringLiteral("K1ABC-R.log"))) << where.toStdString();
    auto* viewer = form->findChild<QWidget*>(QStringLiteral("ReportViewer"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    auto* text = viewer->findChild<QPlainTextEdit*>(QStringLiteral("ReportText"));
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("START-OF-LOG:")));
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(ShortContest, ViewingAMasterFileThatIsNotThereSaysHowToChooseOne)
{
    find<QAction>("mViewMaster")->trigger();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_NE(dialogs.shown.back().text.find("vhf4k.adi\" is not in the logging folder"), std::string::npos)
        << dialogs.shown.back().text;
    EXPECT_NE(dialogs.shown.back().text.find("\"Set master adif\""), std::string::npos);
    EXPECT_TRUE(launcher.opened.empty());
}

TEST_F(ShortContest, TheDupeQuestionTheHeadingAndDeletionByKeys)
{
    twoQsosInJune();
    typeEnter("CallSign", "2"); // back to 144, where K2XYZ was worked
    const int lines = session.log().lineCount();

    // While the dupe question is open the earlier contacts are in view and
    // the QSO it duplicates is selected.
    bool earlierShown = false;
    int selectedRow = -1;
    dialogs.onAsk = [&] {
        earlierShown = find<QListWidget>("Worked")->isVisible() && find<QListWidget>("Worked")->count() > 0;
        selectedRow = find<QListWidget>("Log")->currentRow();
    };
    dialogs.answers.push_back(platform::Answer::No);
    typeEnter("CallSign", "K2XYZ");
    typeEnter("Exchange", "FN31pr");
    dialogs.onAsk = nullptr;
    EXPECT_TRUE(earlierShown);
    EXPECT_EQ(selectedRow, 0);
    EXPECT_EQ(session.log().lineCount(), lines);

    // Heading, reciprocal and distance stay together across a command and
    // go together with a new call.
    typeEnter("CallSign", "W1XX");
    typeEnter("Exchange", "FN42");
    const QString heading = label("beamHeading");
    ASSERT_FALSE(heading.isEmpty());
    ASSERT_FALSE(label("distance").isEmpty());
    find<QLineEdit>("CallSign")->clear(); // the call typed is not saved: rubbed out
    typeEnter("CallSign", "MO");
    typeEnter("CallSign", "MO");
    EXPECT_EQ(label("beamHeading"), heading);
    EXPECT_FALSE(label("distance").isEmpty());
    QTest::keyClick(find<QLineEdit>("CallSign"), Qt::Key_Escape);
    typeEnter("CallSign", "N3YY");
    EXPECT_TRUE(label("beamHeading").isEmpty());
    EXPECT_TRUE(label("reciprocalHeading").isEmpty());
    EXPECT_TRUE(label("distance").isEmpty());

    // DL, then a quick Enter: the default answer keeps the QSO.
    QTest::keyClick(find<QLineEdit>("CallSign"), Qt::Key_Escape);
    typeEnter("CallSign", "DL");
    EXPECT_EQ(session.log().lineCount(), lines);
}

} // namespace
