// The main window: loading applies the settings, the contest choice sets up
// the bands, the entry line takes band commands, exit writes the files.
#include "formats/text_file.h"
#include "logger/core/logger_options.h"
#include "logger/core/contest_window.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/grid/six_digit_file.h"
#include "logger/app/logger_app.h"
#include "logger/main_form_window.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/settings_words.h"
#include "tests/support/temp_folder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace zentrel;
using zentrel::test::ScriptedDialogs;

namespace {

class MainWindow : public ::testing::Test {
protected:
    test::TempFolder folder;
    ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    app::LoggerApp app{folder.path(), dialogs, clock, store};
    core::CoreSession& session = app.core();
    std::unique_ptr<MainForm> form;

    void open()
    {
        clock.local = {2024, 6, 8, 14, 5, 9};
        formats::StationRecord station = formats::defaultStationRecord();
        station.call = "K1ABC-R";
        session.setStation(station);
        form = std::make_unique<MainForm>(app);
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    template <typename T>
    T* find(const char* name, QObject* in = nullptr) const
    {
        T* w = (in ? in : form.get())->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QStringList bandList() const
    {
        QStringList items;
        auto* band = find<QComboBox>("Band");
        for (int i = 0; i < band->count(); ++i)
            items << band->itemText(i);
        return items;
    }
    core::ContestChoiceWindow* chooseContest(int row)
    {
        form->loggingPanel()->openContestWindow();
        core::ContestChoiceWindow* contest = form->loggingPanel()->contestWindow();
        EXPECT_NE(contest, nullptr);
        EXPECT_EQ(contest->windowTitle(), " Zentrel   Contests");
        auto* list = find<QListWidget>("lstContests", contest);
        list->setFocus();
        list->setCurrentRow(0);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        return contest;
    }
};

TEST_F(MainWindow, LoadingWritesDefaultSettingsAndShowsTheStartTexts)
{
    open();
    EXPECT_EQ(form->windowTitle(), "Zentrel Rover Logger v4.0");
    EXPECT_EQ(folder.read("ZentrelControl.ini"), formats::joinCrLf(core::LoggerOptions::fileLines(core::LoggerOptions::defaults())));
    EXPECT_EQ(find<QLabel>("lblContestTitle")->text(), "Click to select Contest or click a Log File");
    EXPECT_EQ(find<QLabel>("lastQsoLabel")->text(), "To Start: Click a Log File or Select a contest, then enter a new filename.");
    EXPECT_EQ(find<QLabel>("TXExch")->text(), "FN20jk");
    EXPECT_EQ(find<QLabel>("lblMyCall")->text(), "K1ABC-R");
    EXPECT_EQ(find<QLineEdit>("QDate")->text(), "06/08/24");
    EXPECT_EQ(find<QLineEdit>("Time")->text(), "1405");
    EXPECT_EQ(find<QLabel>("UTCClock")->text(), "14:05");
    EXPECT_EQ(find<QMenu>("mDelimiter")->title(), "&[ , ]");
    EXPECT_EQ(find<QMenu>("mAccept")->title(), "&Q Acc[man]");
    EXPECT_FALSE(find<QMenu>("mLog")->isEnabled());
    EXPECT_EQ(find<QListWidget>("Log")->item(1)->text(),
              " Please use <Enter> and <Space> to enter data. <Tab> only moves fields.");
}

TEST_F(MainWindow, SettingsAreAppliedAndMenuChoicesReachTheFileAtExit)
{
    folder.write("ZentrelControl.ini", "[Type of delimited key]\r\nperiod\r\n[QSO accept mode Manual or Auto]\r\nAuto\r\n"
                                       "[Display clock in minutes or seconds]\r\nSeconds\r\n[Some unknown]\r\nx\r\n");
    open();
    EXPECT_EQ(find<QMenu>("mDelimiter")->title(), "&[ . ]");
    EXPECT_EQ(find<QMenu>("mAccept")->title(), "&Q Acc[auto]");
    EXPECT_EQ(find<QLabel>("UTCClock")->text(), "14:05:09");

    find<QAction>("mBackslash")->trigger();
    EXPECT_EQ(find<QMenu>("mDelimiter")->title(), "&[ \\ ]");
    EXPECT_EQ(find<QAction>("mDistance")->text(), "Distances in miles (switch to km)");
    EXPECT_FALSE(find<QAction>("mDistance")->isCheckable());
    find<QAction>("mDistance")->trigger();
    EXPECT_EQ(find<QAction>("mDistance")->text(), "Distances in km (switch to miles)");

    form->exitProgram();
    formats::Settings written = core::LoggerOptions::defaults();
    ASSERT_TRUE(core::LoggerOptions::readFile(folder / "ZentrelControl.ini", written));
    EXPECT_EQ(test::storedUnder(written, "[Type of delimited key]"), "backslash");
    EXPECT_EQ(test::storedUnder(written, "[QSO accept mode Manual or Auto]"), "Auto");
    EXPECT_EQ(test::storedUnder(written, "[Display distance in km]"), "Yes");
    EXPECT_EQ(find<QLabel>("distanceCaption")->text(), "Dist.(km.)");
    EXPECT_EQ(test::storedUnder(written, "[Display clock in minutes or seconds]"), "Seconds");
}

TEST_F(MainWindow, ExitWritesStationAndSettingsFiles)
{
    open();
    form->exitProgram();
    const std::string station = folder.read("RName.dat");
    EXPECT_EQ(station, "\"K1ABC-R\"\r\n\"Name\"\r\n\"Address\"\r\n\"City, ST Zip\"\r\n\"\"\r\n\"FN20jk\"\r\n\"LOW\"\r\n"
                       "\"EPA\"\r\n\"OFF\"\r\n\"LIMITED ROVER\"\r\n\"\"\r\n\"spare\"\r\n\"0\"\r\n");
    // Written in the table's order, with the values as they were read.
    formats::Settings expected = core::LoggerOptions::defaults();
    core::LoggerOptions::applyReadRules(expected);
    EXPECT_EQ(folder.read("ZentrelControl.ini"), formats::joinCrLf(core::LoggerOptions::fileLines(expected)));
    EXPECT_NE(folder.read("ZentrelControl.ini").find("[Use Master ADIF lookup]\r\nUse Master file\r\n"), std::string::npos);
}

TEST_F(MainWindow, ClosingAsksAndCancelIsTheDefault)
{
    open();
    form->close();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, " Click <OK> to quit Zentrel.\n\nOtherwise - <Space> or <Enter> as default.");
    EXPECT_EQ(dialogs.shown[0].title, " Quit software...");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(folder.exists("RName.dat"));
    EXPECT_FALSE(store.load("ZENTREL3", "Options", "PositionTop").empty());

    dialogs.answers.push_back(platform::Answer::Ok);
    form->close();
    EXPECT_TRUE(folder.exists("RName.dat"));
}

TEST_F(MainWindow, ContestChoiceSetsTitleCodeAndBands)
{
    open();
    chooseContest(2); // ARRL August UHF Contest
    EXPECT_EQ(find<QLabel>("lblContestTitle")->text(), "2024 ARRL August UHF Contest");
    EXPECT_EQ(session.bands().contestCode(), "03");
    EXPECT_EQ(find<QComboBox>("Band")->currentText(), "222");
    EXPECT_EQ(bandList().first(), "222");
    EXPECT_EQ(bandList().size(), 14);
    EXPECT_TRUE(find<QRadioButton>("RealTime")->isChecked());

    // The UHF contest refuses 144 typed as a band command and ends on 222.
    auto* call = find<QLineEdit>("CallSign");
    call->setFocus();
    QTest::keyClicks(call, QStringLiteral("2"));
    QTest::keyClick(call, Qt::Key_Return);
    EXPECT_EQ(find<QComboBox>("Band")->currentText(), "222");
    EXPECT_EQ(dialogs.shown.back().text, "Use bands 222 and up ...");

    chooseContest(1); // June
    EXPECT_EQ(session.bands().contestCode(), "02");
    EXPECT_EQ(find<QComboBox>("Band")->currentText(), "144");
    EXPECT_FALSE(bandList().contains("76G"));
    EXPECT_FALSE(bandList().contains("300G"));
    EXPECT_EQ(bandList().size(), 16);
}

TEST_F(MainWindow, ContestAndSprintWindowsAreForgottenWhenGone)
{
    open();
    form->loggingPanel()->openContestWindow();
    delete form->loggingPanel()->contestWindow();
    EXPECT_EQ(form->loggingPanel()->contestWindow(), nullptr);
    // Opening it again makes a new one instead of raising the deleted one.
    chooseContest(6); // Spring Sprint: the sprint question opens too
    ASSERT_NE(form->loggingPanel()->sprintWindow(), nullptr);
    delete form->loggingPanel()->sprintWindow();
    EXPECT_EQ(form->loggingPanel()->sprintWindow(), nullptr);
    // Closing the logger with both windows open: the panel's teardown
    // deletes them after the panel's own members are gone (the sanitizer
    // run checks nothing is written there then).
    chooseContest(6);
    ASSERT_NE(form->loggingPanel()->sprintWindow(), nullptr);
    form.reset();
}

TEST_F(MainWindow, SprintWindowSetsTitleAndBand)
{
    open();
    chooseContest(6); // Spring Sprint
    core::SprintChoiceWindow* sprint = form->loggingPanel()->sprintWindow();
    ASSERT_NE(sprint, nullptr);
    EXPECT_EQ(sprint->windowTitle(), " Sprint type Contests");
    auto* ok = find<QPushButton>("okButton", sprint);
    EXPECT_FALSE(ok->isEnabled());
    auto* list = find<QListWidget>("lstSprints", sprint);
    list->setFocus();
    QApplication::setActiveWindow(sprint);
    EXPECT_FALSE(ok->isEnabled()); // the list has a current row, but nobody chose it
    list->setCurrentRow(5); // 903-MHz and up Sprint
    EXPECT_TRUE(ok->isEnabled());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(find<QLabel>("lblContestTitle")->text(), "2024 Microwave Spring Sprint");
    EXPECT_EQ(find<QComboBox>("Band")->currentText(), "1296");
    EXPECT_EQ(session.contestTitle(), "2024 Microwave Spring Sprint");
}

TEST_F(MainWindow, CallFieldBandCommandsAndRedCaptions)
{
    open();
    chooseContest(1);
    auto* call = find<QLineEdit>("CallSign");
    auto* callCaption = find<QLabel>("lblCall");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    call->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(callCaption->palette().color(QPalette::WindowText), QColor(Qt::red));

    for (const auto& [typed, band] : {std::pair{"9", "903"}, {"14", "144"}, {"la", "Laser"}}) {
        QTest::keyClicks(call, QLatin1String(typed));
        QTest::keyClick(call, Qt::Key_Space);
        EXPECT_EQ(find<QComboBox>("Band")->currentText(), band) << typed;
        EXPECT_EQ(find<QLabel>("lblBand")->text(), band);
        EXPECT_EQ(call->text(), "");
    }
    EXPECT_EQ(find<QLabel>("GridsWorked")->text(), "Laser Grids");

    // A call takes printable ASCII only: typed, the "€" beeps and is dropped;
    // pasted, it is dropped too, never stored as "?".
    const int beeps = dialogs.beeps;
    QTest::keyClicks(call, QStringLiteral("W9"));
    QTest::sendKeyEvent(QTest::Click, call, Qt::Key_unknown, QString(QChar(0x20ac)), Qt::NoModifier);
    QTest::keyClicks(call, QStringLiteral("Q"));
    EXPECT_EQ(call->text(), "W9Q");
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    call->clear();
    call->insert(QString::fromUtf8("K1\u00e9A\tB"));
    EXPECT_EQ(call->text(), "K1AB");
    call->clear();

    find<QLineEdit>("RXSer")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(callCaption->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(MainWindow, AfterContestEmptiesTimeAndStopsStamping)
{
    open();
    QTest::mouseClick(find<QRadioButton>("AfterTest"), Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>("Time")->text(), "");
    clock.local.minute = 6;
    session.utc().tick();
    EXPECT_EQ(find<QLineEdit>("Time")->text(), "");
    QTest::mouseClick(find<QRadioButton>("RealTime"), Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>("Time")->text(), "1406");
}

} // namespace

namespace {

TEST_F(MainWindow, EveryMenuAndTheLogFilesListHaveTheirKey)
{
    folder.write("june.rlg", "");
    open();
    QStringList keys;
    for (QAction* menu : form->menuBar()->actions()) {
        if (!menu->isVisible())
            continue;
        const QString text = menu->text();
        const auto at = text.indexOf(QLatin1Char('&'));
        ASSERT_GE(at, 0) << text.toStdString();
        keys << text.mid(at + 1, 1).toUpper();
    }
    EXPECT_EQ(keys.removeDuplicates(), 0) << keys.join(QLatin1Char(' ')).toStdString();

    auto* caption = find<QLabel>("lblLogFiles");
    EXPECT_EQ(caption->buddy(), find<QListWidget>("logFileList"));
    EXPECT_EQ(caption->text(), "Log file&s");

    // The master call file's items sit in File, the automatic back-up
    // folder in Log, where the operator's notes say they are.
    const auto inMenu = [this](const char* menu, const char* item) {
        return find<QMenu>(menu)->actions().contains(find<QAction>(item));
    };
    for (const char* item : {"mUseMaster", "mMasterFile", "mViewMaster"})
        EXPECT_TRUE(inMenu("mFile", item)) << item;
    EXPECT_TRUE(inMenu("mLog", "mBackupPath"));
}

TEST_F(MainWindow, WhatIsReadWhileDrivingIsAsLargeAsTheEntryText)
{
    open();
    const int entry = find<QLineEdit>("CallSign")->font().pointSize();
    const auto sizes = [this] {
        std::vector<int> points;
        for (const char* name : {"Log", "lastQsoLabel", "Score", "TMults", "lblQsoTotal", "lblBandQsos"})
            points.push_back(find<QWidget>(name)->font().pointSize());
        return points;
    };
    for (int points : sizes())
        EXPECT_GE(points, entry);
    const std::vector<int> before = sizes();
    find<QComboBox>("FontSize")->setCurrentText(QStringLiteral("11"));
    const std::vector<int> after = sizes();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i] + 2) << i;
    EXPECT_LE(form->width(), 1366);
    EXPECT_LE(form->height(), 768);
    // A 1280 x 800 laptop screen holds the whole window, and the window
    // opens no larger than the screen it is on unless its fields need it.
    EXPECT_LE(form->minimumSizeHint().width(), 1280);
    EXPECT_LE(form->minimumSizeHint().height(), 800 - 60);
    const QSize screen = form->screen()->availableGeometry().size();
    EXPECT_LE(form->width(), std::max(screen.width(), form->minimumSizeHint().width()));
}

TEST_F(MainWindow, HelpOpensTheShippedManualAtItsTopics)
{
    open();
    find<QAction>("mShortcuts")->trigger();
    auto* help = form->findChild<QWidget*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    auto* text = help->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Cheat sheet")));
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Call-field commands")));
    EXPECT_GT(text->verticalScrollBar()->value(), 0); // scrolled down to the cheat sheet
    QTest::keyClick(text, Qt::Key_Escape); // back to logging by keys
    EXPECT_FALSE(help->isVisible());

    find<QAction>("mHelpFormat")->trigger();
    EXPECT_TRUE(session.options().helpHtml());
    EXPECT_EQ(find<QAction>("mHelpFormat")->text(), "HTML (chm) Selected");
}

TEST_F(MainWindow, BeaconCommandShowsThePopUpList)
{
    folder.write("Beacon.dat", "144.2845\r\n144.284\r\n");
    open();
    auto* call = find<QLineEdit>("CallSign");
    QTest::keyClicks(call, QStringLiteral("BC"));
    QTest::keyClick(call, Qt::Key_Return);
    auto* popup = find<QListWidget>("popupList");
    EXPECT_TRUE(popup->isVisible());
    ASSERT_EQ(popup->count(), 5);
    EXPECT_EQ(popup->item(2)->text(), "144.2845    = 144.284");
    EXPECT_TRUE(call->text().isEmpty());
    QTest::keyClick(call, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
}

} // namespace

namespace {

TEST_F(MainWindow, DoubleClickOnTheGridCaptionKeepsTheSixCharacterGrid)
{
    open();
    find<QLineEdit>("CallSign")->setText(QStringLiteral("K2XYZ"));
    find<QLineEdit>("Exchange")->setText(QStringLiteral("fn31pr"));
    auto* caption = find<QLabel>("lblGrid");
    QTest::mouseDClick(caption, Qt::LeftButton);
    EXPECT_EQ(caption->text(), "Saved...");
    EXPECT_EQ(folder.read("sixdigit.dat"), "\"K2XYZ\"\r\n\"FN31PR\"\r\n");
    // A new session finds it for the call.
    EXPECT_EQ(grid::storedSixDigitGrid(folder.path(), "K2XYZ").value_or(""), "FN31pr");
}

} // namespace

namespace {

TEST_F(MainWindow, ReportsOfALogLoadedInPartAreRefused)
{
    std::string text = "2024 ARRL June VHF QSO Party\r\n06/08/24      K1ABC-R        02\r\n";
    for (int i = 0; i < 2520; ++i)
        text += "144   PH  06/08/24  1405  K2XYZ             FN20jk       FN31          1\r\n";
    folder.write("long.rlg", text);
    open();
    form->loggingPanel()->loadLogFile("long.rlg");
    ASSERT_EQ(session.log().lineCount(), 2512);
    dialogs.clear();
    find<QAction>("mWriteCabrillo")->trigger();
    find<QAction>("mWriteSummary")->trigger();
    EXPECT_FALSE(folder.exists("K1ABC-R.log"));
    EXPECT_FALSE(folder.exists("K1ABC-R.sum"));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].title, " Log loaded in part");
}

} // namespace

namespace {

TEST_F(MainWindow, ClickingALogFileLoadsIt)
{
    folder.write("june.rlg", "2024 ARRL June VHF QSO Party\r\n06/08/24      K1ABC-R        02\r\n"
                             "144   PH  06/08/24  1405  K2XYZ             FN20         FN31   1-144   1\r\n"
                             "24000 CW  06/08/24  1410  W1AW              FN21         FN31   1-24G   4\r\n");
    folder.write("empty.rlg", "");
    open();
    auto* files = find<QListWidget>("logFileList");
    ASSERT_EQ(files->count(), 2);
    dialogs.clear();
    files->setCurrentRow(1); // june.rlg, after empty.rlg
    Q_EMIT files->itemClicked(files->currentItem());

    EXPECT_EQ(find<QLabel>("lblContestTitle")->text(), "2024 ARRL June VHF QSO Party");
    EXPECT_EQ(find<QComboBox>("Band")->currentText(), "24G"); // the old band name, read as 24G
    EXPECT_EQ(bandList().size(), 18);
    EXPECT_EQ(find<QComboBox>("Mode")->currentText(), "CW");
    EXPECT_EQ(find<QLabel>("TXExch")->text(), "FN21");
    EXPECT_EQ(find<QLabel>("lblQsoTotal")->text(), "2");
    EXPECT_EQ(find<QLabel>("lblGridsActivated")->text(), "Grids = 2");
    ASSERT_EQ(dialogs.shown.size(), 1u); // the own grid has four characters
    EXPECT_EQ(dialogs.shown[0].title, " Last grid activated is FN21");
    EXPECT_EQ(find<QListWidget>("Log")->count(), 2);
    EXPECT_TRUE(find<QMenu>("mLog")->isEnabled());

    dialogs.clear();
    files->setCurrentRow(0);
    Q_EMIT files->itemClicked(files->currentItem());
    EXPECT_EQ(find<QLabel>("lastQsoLabel")->text(), "File has no data ! Select another file");
    EXPECT_EQ(find<QListWidget>("Log")->item(1)->text(), "     This file has 0 bytes...");
    EXPECT_EQ(dialogs.beeps, 1);
}

} // namespace
