// The horalix window driven as the operator does: click a log, type an offset, Enter,
// click "Change".
#include "horalix/hour_shift_window.h"
#include "platform/clickable_label.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

const std::string Qso = "144   CW  06/10/26  2310  W1ABC";

class HourShiftWindow : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::MemoryUserStore store;
    std::unique_ptr<horalix::HourShiftWindow> window;

    void open()
    {
        folder.write("june.rlg", "2026 June VHF\r\n06/10/26 K1ABC\r\n" + Qso + "\r\n");
        folder.write("notes.txt", "");
        window = std::make_unique<horalix::HourShiftWindow>(folder.path(), dialogs, store);
        window->show();
    }
    template <class T>
    T* child(const char* name) const { return window->findChild<T*>(QString::fromLatin1(name)); }
    void clickFile(int row)
    {
        auto* list = child<QListWidget>("logFiles");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void typeOffset(const char* text)
    {
        auto* box = child<QLineEdit>("hourOffset");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_Return);
    }
    void clickChange()
    {
        auto* change = child<QLabel>("changeHours");
        QTest::mouseClick(change, Qt::LeftButton);
    }
};

TEST_F(HourShiftWindow, ShiftsTheChosenLogAndKeepsABak)
{
    open();
    auto* files = child<QListWidget>("logFiles");
    ASSERT_EQ(files->count(), 1);
    clickFile(0);
    EXPECT_EQ(child<QLabel>("fileType")->text(), "Log file type: ZENTREL");
    EXPECT_EQ(child<QLabel>("fileName")->text(), "LOG filename: june.rlg");
    auto* log = child<QListWidget>("logLines");
    ASSERT_EQ(log->count(), 3);
    EXPECT_EQ(log->item(1)->text(), ""); // the second header line is not shown

    EXPECT_FALSE(child<QLabel>("changeHours")->isEnabled());
    typeOffset("2");
    EXPECT_TRUE(child<QLabel>("changeHours")->isEnabled());
    clickChange();

    EXPECT_EQ(folder.read("june.BAK"), "2026 June VHF\r\n06/10/26 K1ABC\r\n" + Qso + "\r\n");
    EXPECT_EQ(folder.read("june.rlg"), "2026 June VHF\r\n06/10/26 K1ABC\r\n144   CW  06/10/26  0110  W1ABC\r\n");
    EXPECT_EQ(log->item(2)->text(), "144   CW  06/10/26  0110  W1ABC");
    EXPECT_EQ(child<QLabel>("notice")->text(), "    2 hour(s) being added to times in june.rlg");
    EXPECT_FALSE(child<QLabel>("changeHours")->isEnabled()); // a new offset entry is needed
}

TEST_F(HourShiftWindow, ChangeFollowsTheOffsetAsItIsTyped)
{
    open();
    clickFile(0);
    auto* box = child<QLineEdit>("hourOffset");
    auto* change = child<QLabel>("changeHours");
    box->setFocus();
    box->selectAll();
    // Typed without Enter: each state of the box, and Change with it.
    struct Step {
        Qt::Key key;
        bool enabled;
    } steps[] = {{Qt::Key_Minus, false}, {Qt::Key_5, true}, {Qt::Key_Backspace, false}, {Qt::Key_0, false},
                 {Qt::Key_Backspace, false}, {Qt::Key_3, true}};
    for (const Step& s : steps) {
        QTest::keyClick(box, s.key);
        EXPECT_EQ(change->isEnabled(), s.enabled) << box->text().toStdString();
    }
    EXPECT_TRUE(dialogs.shown.empty()); // nothing refused half typed
    clickChange();
    EXPECT_EQ(child<QLabel>("notice")->text(), "    3 hour(s) being subtracted from times in june.rlg");
}

TEST_F(HourShiftWindow, RefusesABadOffsetAndKeepsChangeDisabled)
{
    open();
    clickFile(0);
    typeOffset("1.5");
    EXPECT_FALSE(child<QLabel>("changeHours")->isEnabled());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, horalix::BadOffsetText);
    typeOffset("0");
    EXPECT_FALSE(child<QLabel>("changeHours")->isEnabled());
    clickChange();
    EXPECT_FALSE(folder.exists("june.BAK"));
}

} // namespace
