// The gravlin window: pick logs, "OK", search, and the file written.
#include "gravlin/gravlin_window.h"
#include "tests/gravlin/gravlin_fixture.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

class GravlinWindow : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::MemoryUserStore store;
    std::unique_ptr<gravlin::GravlinSession> session;
    std::unique_ptr<gravlin::GravlinWindow> window;

    void open()
    {
        session = std::make_unique<gravlin::GravlinSession>(folder.path(), dialogs);
        session->startUp();
        window = std::make_unique<gravlin::GravlinWindow>(*session, folder.path(), dialogs, store);
        window->show();
    }
    template <class T>
    T* child(const char* name) const { return window->findChild<T*>(QString::fromLatin1(name)); }
    void clickRow(const char* listName, int row)
    {
        auto* list = child<QListWidget>(listName);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
};

TEST_F(GravlinWindow, CompilesTheChosenLogsAndFindsACall)
{
    folder.write("june.rlg", test::roverLog({test::roverQso("144", "W1ABC", "FN31"), test::roverQso("50", "N2AAA", "FN20"),
                                             test::roverQso("432", "W1ABC", "FN31")}));
    open();
    EXPECT_EQ(child<QLabel>("callCount")->text(), "No. Call Signs = 0");
    EXPECT_FALSE(child<QPushButton>("compileButton")->isEnabled());
    ASSERT_EQ(child<QListWidget>("logFiles")->count(), 1);
    clickRow("logFiles", 0);
    EXPECT_EQ(child<QListWidget>("compileFiles")->item(0)->text(), "june.rlg");
    ASSERT_TRUE(child<QPushButton>("compileButton")->isEnabled());
    QTest::mouseClick(child<QPushButton>("compileButton"), Qt::LeftButton);

    EXPECT_EQ(folder.read("GRAVLIN.dat"), "\"W1ABC\"\r\n\"FN31\"\r\n\"   144     432\"\r\n"
                                              "\"N2AAA\"\r\n\"FN20\"\r\n\"50\"\r\n");
    EXPECT_EQ(child<QLabel>("callCount")->text(), "No. Call Signs = 2");
    EXPECT_EQ(child<QListWidget>("goodCallsFiles")->item(0)->text(), "june.rlg");
    EXPECT_EQ(child<QListWidget>("goodCallsTable")->item(0)->text(), "W1ABC    FN31      144     432");

    // Getting into the search box sorts by suffix (AAA before ABC).
    auto* combo = child<QComboBox>("searchBox");
    combo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(child<QListWidget>("goodCallsTable")->item(0)->text(), "N2AAA    FN20   50");
    QTest::keyClicks(combo, QStringLiteral("w1abc"));
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(child<QListWidget>("goodCallsTable")->currentRow(), 1);

    window->close();
    EXPECT_EQ(folder.read("GRAVLIN.dat").substr(0, 9), "\"N2AAA\"\r\n"); // the sorted table is saved at exit
}

TEST_F(GravlinWindow, WritesTheDxListSortedByGrid)
{
    folder.write("GRAVLIN.dat", "\"W1ABC\",\"FN31\",\"144\"\r\n\"K0X\",\"VAR\",\"50\"\r\n\"N2AAA\",\"EM10\",\"432\"\r\n");
    open();
    auto* menu = window->menuBar()->actions().first()->menu();
    menu->actions().at(0)->trigger();
    EXPECT_EQ(folder.read("DX_LIST.txt"), "N2AAA    EM10   432\r\nW1ABC    FN31   144\r\nK0X       VAR   50\r\n");
    EXPECT_EQ(child<QPushButton>("deleteButton")->isEnabled(), false);
}

} // namespace
