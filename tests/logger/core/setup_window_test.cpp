// The station set-up window, typed into as an operator would.
#include "formats/station_file.h"
#include "logger/core/core_session.h"
#include "logger/core/setup_window.h"
#include "logger/core/utc_window.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zentrel;
using zentrel::test::ScriptedDialogs;

namespace {

class SetupWindow : public ::testing::Test {
protected:
    test::TempFolder folder;
    ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    core::CoreSession session{folder.path(), dialogs, clock, store};
    std::unique_ptr<core::SetupWindow> window;
    int continued = 0;

    void open()
    {
        window = std::make_unique<core::SetupWindow>(session);
        window->onContinue = [this] { ++continued; };
        window->show();
    }
    template <typename T>
    T* child(const char* name) const
    {
        T* w = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* name) const
    {
        if (auto* box = window->findChild<QComboBox*>(QLatin1String(name)))
            return box->currentText();
        return child<QLineEdit>(name)->text();
    }
    void clickContinue() { QTest::mouseClick(child<QPushButton>("continueButton"), Qt::LeftButton); }
    void retype(const char* name, const QString& text)
    {
        auto* field = child<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
};

TEST_F(SetupWindow, FirstStartShowsDefaultsAndRefusesUntilTheCallIsChanged)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Zentrel Setup Screen");
    EXPECT_EQ(text("CallSign"), "urCall-R");
    EXPECT_EQ(text("InitialGrid"), "FN20jk");
    EXPECT_EQ(text("Section"), "EPA");
    EXPECT_EQ(text("BackupPath"), "OFF");
    // The station file's older word, shown as its Cabrillo 3.0 word.
    EXPECT_EQ(text("CatStation"), "ROVER-LIMITED");
    EXPECT_EQ(text("PowerCat"), "LOW");

    clickContinue();
    EXPECT_EQ(continued, 0);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "Enter Call, Section, Grid etc. !");
    EXPECT_EQ(dialogs.shown.back().icon, platform::Icon::Warning);

    dialogs.clear();
    retype("CallSign", "k1abc/r");
    EXPECT_EQ(text("CallSign"), "K1ABCR");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Instead of slash, use a dash");
    EXPECT_EQ(dialogs.shown[0].title, "Use no slash...");

    clickContinue();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(window->isVisible());
    formats::StationRecord saved = formats::defaultStationRecord();
    ASSERT_TRUE(formats::loadStationFile(folder / "RName.dat", saved));
    EXPECT_EQ(saved.call, "K1ABCR");
    EXPECT_EQ(saved.spare, "spare");
}

TEST_F(SetupWindow, EnterOnTheFocusedContinuePressesIt)
{
    open();
    retype("CallSign", "K1ABC-R");
    auto* button = child<QPushButton>("continueButton");
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(continued, 1);
}

TEST_F(SetupWindow, PastedSlashBecomesDashAndQuotesAreRefused)
{
    open();
    auto* call = child<QLineEdit>("CallSign");
    call->selectAll();
    QTest::keyClick(call, Qt::Key_Delete);
    // A paste arrives as one edit.
    call->insert(QStringLiteral("K1ABC/R"));
    Q_EMIT call->textEdited(call->text());
    EXPECT_EQ(call->text(), "K1ABC-R");

    retype("OpName", "Bob \"Jr\"");
    EXPECT_EQ(text("OpName"), "Bob Jr");
    EXPECT_EQ(dialogs.beeps, 2);
}

TEST_F(SetupWindow, SectionOfFourLettersIsEmptiedWithItsMessage)
{
    open();
    retype("Section", "wpa");
    EXPECT_EQ(text("Section"), "WPA");
    QTest::keyClicks(child<QLineEdit>("Section"), "x");
    EXPECT_EQ(text("Section"), "");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "ARRL section abbreviation. Max 3 characters!");
}

TEST_F(SetupWindow, LoggingFolderAsBackupPathIsRefusedAndResetToOff)
{
    open();
    retype("CallSign", "K1ABC-R");
    auto* backup = child<QComboBox>("BackupPath");
    backup->setFocus();
    backup->lineEdit()->selectAll();
    QTest::keyClicks(backup->lineEdit(), QString::fromStdString(folder.path().string() + "/"));
    clickContinue();
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(dialogs.shown.back().text, "Cannot save the backup file to the logging folder!");
    EXPECT_EQ(text("BackupPath"), "OFF");
    clickContinue();
    EXPECT_EQ(continued, 1);
}

TEST_F(SetupWindow, MissingBackupDriveKeepsTheWindowOpen)
{
    open();
    retype("CallSign", "K1ABC-R");
    auto* backup = child<QComboBox>("BackupPath");
    backup->lineEdit()->selectAll();
    QTest::keyClicks(backup->lineEdit(), QStringLiteral("/media/no-such-stick"));
    clickContinue();
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(dialogs.shown.back().title, " Disk error!");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SetupWindow, EnterMovesDownTheAddressFieldsAndGridIsNormalised)
{
    open();
    auto* call = child<QLineEdit>("CallSign");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    call->setFocus();
    QTest::keyClick(call, Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>("OpName")->hasFocus());
    QTest::keyClick(child<QLineEdit>("OpName"), Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>("Address")->hasFocus());

    retype("InitialGrid", "fn31PR");
    QTest::keyClick(child<QLineEdit>("InitialGrid"), Qt::Key_Return);
    EXPECT_EQ(text("InitialGrid"), "FN31pr");
    EXPECT_EQ(session.station().grid, "FN31pr");
}

TEST_F(SetupWindow, UtcWindowSetsTheOffsetAndAnEmptyFieldMeansZero)
{
    open();
    window->openUtcWindow();
    core::UtcWindow* utc = window->utcWindow();
    ASSERT_NE(utc, nullptr);
    EXPECT_EQ(utc->windowTitle(), "UTC Time & Date Set");
    auto* offset = utc->findChild<QLineEdit*>(QStringLiteral("txtOffset"));
    offset->selectAll();
    QTest::keyClick(offset, Qt::Key_Delete);
    EXPECT_EQ(offset->text(), "0");
    EXPECT_EQ(session.utc().offset(), 0);
    offset->selectAll();
    QTest::keyClicks(offset, QStringLiteral("-5"));
    EXPECT_EQ(session.utc().offset(), -5);
    QTest::keyClick(offset, Qt::Key_Return);
    EXPECT_EQ(session.station().utcOffset, "-5");
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblUTCOffset"))->text(), "UTC Offset -5 hrs.");
}

} // namespace
