// "Load last file on startup": ticked before any log is open, it reloads
// the log that was open at the end, after an exit and after a crash.
#include "tests/logger/main_form_fixture.h"
#include "tests/support/settings_words.h"

#include <QAction>

using namespace zentrel;

namespace {

class LoadLast : public test::MainFormTest {
protected:
    void SetUp() override
    {
        clock.local = clock.utc = {2024, 6, 10, 9, 0, 0};
        session.loadStation();
        session.setStationField(&formats::StationRecord::call, "K1ABC-R");
        folder.write("june.rlg", formats::joinCrLf({"2024 ARRL June VHF QSO Party", "06/08/24      K1ABC-R        02",
                                                    formats::buildQsoLine({"144", "PH", "06/10/24", "0855", "K2XYZ",
                                                                           "FN20jk", "", "FN31", "1-144", "1"},
                                                                          "02")
                                                        .text}));
        folder.write("sept.rlg", folder.read("june.rlg"));
        form = std::make_unique<MainForm>(app);
        form->show();
    }
    // A new start of the program on the same logging folder: the log it
    // opens by itself, a moment after the window is up.
    std::string logOpenedAtRestart()
    {
        test::ScriptedDialogs dialogs2;
        app::LoggerApp againApp{folder.path(), dialogs2, clock, store};
        core::CoreSession& again = againApp.core();
        again.loadStation();
        MainForm restarted(againApp);
        restarted.show();
        static_cast<void>(QTest::qWaitFor([&] { return !again.log().logFileName().empty(); }, 3000));
        auto* tick = restarted.findChild<QAction*>(QStringLiteral("mLoadLast"));
        EXPECT_TRUE(tick && tick->isChecked());
        return again.log().logFileName();
    }
};

TEST_F(LoadLast, TickedBeforeALogIsOpenItReloadsTheLogOpenAtExit)
{
    auto* tick = find<QAction>("mLoadLast");
    tick->trigger();
    EXPECT_TRUE(tick->isChecked());
    form->loggingPanel()->loadLogFile("june.rlg");
    EXPECT_TRUE(tick->isChecked()); // not lost when the log came
    form->loggingPanel()->loadLogFile("sept.rlg");
    form->exitProgram();
    form.reset();
    EXPECT_EQ(logOpenedAtRestart(), "sept.rlg");
}

TEST_F(LoadLast, ALogOpenedAfterTheTickComesBackAfterACrash)
{
    find<QAction>("mLoadLast")->trigger();
    form->loggingPanel()->loadLogFile("june.rlg");
    // No exit: the settings file is all that is left of the run.
    form.reset();
    formats::Settings stored = core::LoggerOptions::defaults();
    ASSERT_TRUE(core::LoggerOptions::readFile(folder / "ZentrelControl.ini", stored));
    EXPECT_EQ(test::storedUnder(stored, "[Last .rlg log loaded]"), "june.rlg");
    EXPECT_EQ(logOpenedAtRestart(), "june.rlg");
}

TEST_F(LoadLast, UntickedNothingIsReloaded)
{
    auto* tick = find<QAction>("mLoadLast");
    tick->trigger();
    form->loggingPanel()->loadLogFile("june.rlg");
    tick->trigger();
    EXPECT_FALSE(tick->isChecked());
    form->exitProgram();
    form.reset();
    test::ScriptedDialogs dialogs2;
    app::LoggerApp againApp{folder.path(), dialogs2, clock, store};
    core::CoreSession& again = againApp.core();
    MainForm restarted(againApp);
    QTest::qWait(1500);
    EXPECT_EQ(again.log().logFileName(), "");
}

} // namespace
