// The IF display of the main window: the band line, the "F" command, the PLL
// reading, and the companion programs started from the Options menu.
#include "formats/transverter_file.h"
#include "logger/core/contest_window.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/transverter/if_display_panel.h"
#include "logger/app/logger_app.h"
#include "logger/main_form_window.h"
#include "platform/program_starter.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// Stands in for the platform's program starter: it records what would be started and reports
// success, so no companion program really runs.
class RecordingStarter final : public platform::ProgramStarter {
public:
    bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& folder) override
    {
        started.push_back(program);
        argumentCount += arguments.size();
        workingFolder = folder;
        return true;
    }
    std::vector<std::filesystem::path> started;
    // Summed over all starts, whereas workingFolder keeps only the latest one.
    std::size_t argumentCount = 0;
    std::filesystem::path workingFolder;
};

class IfDisplay : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the form goes before the app it was built on, and
    // the app before the dialogs, clock and store handed to it.
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    std::unique_ptr<app::LoggerApp> app;
    core::CoreSession* session = nullptr;
    std::unique_ptr<MainForm> form;
    RecordingStarter starter;

    // Starts the logger on the folder as it is now. Data files a test needs at the start must be
    // written before this call, and a second call acts as a restart on the same folder.
    void open()
    {
        // The old form was built on the old app, which the next line destroys, so the form has to
        // go first.
        form.reset();
        app = std::make_unique<app::LoggerApp>(folder.path(), dialogs, clock, store);
        session = &app->core();
        formats::StationRecord station = formats::defaultStationRecord();
        station.call = "K1ABC-R";
        session->setStation(station);
        form = std::make_unique<MainForm>(*app);
        // Must be in place before a test triggers a companion, so that the start lands in the
        // recorder.
        form->ifDisplay()->display().setProgramStarter(&starter);
        form->show();
        // Qt gives a widget the keyboard focus only while its window is active.
        QApplication::setActiveWindow(form.get());
        // Any contest: the band commands work once one is set up.
        form->loggingPanel()->openContestWindow();
        auto* list = form->loggingPanel()->contestWindow()->findChild<QListWidget*>(QStringLiteral("lstContests"));
        list->setFocus();
        // Rows count from 0, so this is the second contest in the list; Return then chooses it.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
    }
    // Enters a command as the operator would. Nothing is cleared beforehand, so the text is added
    // to whatever the call field still holds, and a series of commands works only because each one
    // leaves the field empty.
    void type(const char* text)
    {
        auto* call = form->findChild<QLineEdit*>(QStringLiteral("CallSign"));
        call->setFocus();
        QTest::keyClicks(call, QLatin1String(text));
        QTest::keyClick(call, Qt::Key_Return);
    }
    QString ifOffset() const { return form->findChild<QLabel*>(QStringLiteral("ifDialDisplay"))->text(); }
    void writeDefaultTable() const
    {
        folder.write("Xtalx.dat", formats::writeTransverterRecords(formats::defaultTransverterRecords("06-10-2024", "")));
    }
};

TEST_F(IfDisplay, FollowsTheBandAnswersFAndTakesAPllReading)
{
    writeDefaultTable();
    open();
    type("57");
    EXPECT_EQ(ifOffset(), "5760.100 = 144.100 IF");
    type("F125");
    // F125 replaces the kilohertz part on both sides: 5760.100 becomes 5760.125 and the IF moves
    // by the same 0.025 to 144.125.
    EXPECT_EQ(ifOffset(), "5760.125 = 144.125 IF");
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("CallSign"))->text(), "");
    type("14");
    EXPECT_EQ(ifOffset(), "144.200 = 144.200 IF");

    // A crystal band has no PLL entry; 5760 has.
    QTest::mouseClick(form->findChild<QLabel*>(QStringLiteral("ifDialDisplay")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown.empty());
    type("57");
    // The answer must be queued before the click, because the input box is opened and answered
    // while the click is handled.
    dialogs.inputs = {std::string("93.6001")};
    QTest::mouseClick(form->findChild<QLabel*>(QStringLiteral("ifDialDisplay")), Qt::LeftButton);
    // One box in total, so the click on the 144 band really opened none.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Enter new PLL freq read on the frequency counter");
    // The IF agrees with 60 times the reading taken off the band frequency: 60 x 93.6001 =
    // 5616.006, and 5760.1 - 5616.006 = 144.094.
    EXPECT_EQ(ifOffset(), "5760.1 = 144.094 IF");

    form->exitProgram();
    auto expected = formats::defaultTransverterRecords("06-10-2024", "");
    // Record 9, counted from 0, is the 5760 band. Comparing the whole file also shows that the
    // other records came through the exit unchanged.
    expected[9].pll = "93.6001";
    EXPECT_EQ(folder.read("Xtalx.dat"), formats::writeTransverterRecords(expected));
}

TEST_F(IfDisplay, RunIfdialThenRestartShowsTheEditedTable)
{
    writeDefaultTable();
    folder.write("ifdial", "#!/bin/sh\n");
    // Sets the execute permission that a program file needs on a POSIX system.
    std::filesystem::permissions(folder / "ifdial", std::filesystem::perms::owner_all);
    open();
    form->findChild<QAction*>(QStringLiteral("mRunIfdial"))->trigger();
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0], folder / "ifdial"); // found in the logging folder whatever its case
    EXPECT_EQ(starter.argumentCount, 0u);
    EXPECT_EQ(starter.workingFolder, folder.path());

    // What IFDIAL writes when the operator closes it.
    auto edited = formats::defaultTransverterRecords("06-10-2024", "");
    edited[9] = {"5760.1", "*", "*", "432.100"};
    folder.write("Xtalx.dat", formats::writeTransverterRecords(edited));

    // The table changed on disk while the logger was running. With no PLL reading entered in this
    // session, the exit must leave the file alone, or the logger's older copy would undo the edit.
    form->exitProgram();
    EXPECT_EQ(folder.read("Xtalx.dat"), formats::writeTransverterRecords(edited));
    // The restart reads the table again, so the 5760 band now shows the edited IF of 432.100
    // instead of 144.100.
    open();
    type("57");
    EXPECT_EQ(ifOffset(), "5760.100 = 432.100 IF");
}

TEST_F(IfDisplay, AMissingCompanionIsNamedWithTheFoldersLookedIn)
{
    open();
    form->findChild<QAction*>(QStringLiteral("mRunTolmere"))->trigger();
    EXPECT_TRUE(starter.started.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " File not found.");
    // rfind with position 0 can only match at the start, so this compares the beginning of the
    // text. The rest depends on the machine's PATH, so only one further phrase is looked for.
    EXPECT_EQ(dialogs.shown[0].text.rfind("The file [ TOLMERE ] does not\r\nexist in the logging folder.\r\nLooked for:\r\n" +
                                              (folder / "TOLMERE").string(),
                                          0),
              0u);
    EXPECT_NE(dialogs.shown[0].text.find("TOLMERE on the PATH"), std::string::npos);
}

TEST_F(IfDisplay, RsAndRlInTheCallFieldStartTolmereAndIfdial)
{
    folder.write("IFDIAL", "#!/bin/sh\n");
    std::filesystem::permissions(folder / "IFDIAL", std::filesystem::perms::owner_all);
    open();
    // One command is typed in capitals and the other in small letters, since both spellings have
    // to work.
    type("RL");
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0], folder / "IFDIAL");
    EXPECT_EQ(starter.workingFolder, folder.path());
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("CallSign"))->text(), "");
    // TOLMERE is not there: said, and nothing started.
    type("rs");
    // Still the one start from RL; the failed command added nothing to the recorder.
    EXPECT_EQ(starter.started.size(), 1u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.rfind("The file [ TOLMERE ] does not", 0), 0u);
}

} // namespace
