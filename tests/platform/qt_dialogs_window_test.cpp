// The message and input boxes as the operator sees and drives them: type,
// Space on a check box, Enter; whole titles and answers on show.
#include "platform/qt_dialogs.h"
#include "platform/widget_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using zentrel::platform::QtDialogs;

namespace {

// Runs `keys` on the box once it is shown.
void whenShown(std::function<void(QDialog*)> keys)
{
    QTimer::singleShot(0, [keys] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        keys(box);
    });
}

} // namespace

TEST(QtDialogsWindow, InputWithCheckTakesTheAnswerAndTheBoxFromTheKeyboard)
{
    QtDialogs dialogs;
    bool checked = false;
    whenShown([](QDialog* box) {
        auto* answer = box->findChild<QLineEdit*>(QStringLiteral("answer"));
        auto* option = box->findChild<QCheckBox*>(QStringLiteral("option"));
        ASSERT_NE(answer, nullptr);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->text(), QStringLiteral("Rover fields"));
        QTest::keyClicks(answer, QStringLiteral("rover")); // the default answer is selected: typing replaces it
        QTest::keyClick(option, Qt::Key_Space);
        QTest::keyClick(answer, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.inputWithCheck("Name?", " Export ADIF file", "june", "Rover fields", checked), "rover");
    EXPECT_TRUE(checked);

    // Escape cancels and leaves the box's state alone.
    whenShown([](QDialog* box) {
        QTest::keyClick(box->findChild<QCheckBox*>(QStringLiteral("option")), Qt::Key_Space);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.inputWithCheck("Name?", " Export ADIF file", "june", "Rover fields", checked), std::nullopt);
    EXPECT_TRUE(checked);
}

TEST(QtDialogsWindow, EnterOnTheCheckBoxAcceptsTheBoxAndLeavesTheTickAlone)
{
    // Space ticks the box; Enter with the focus still on it is the box's
    // OK, as anywhere else in it, and never a second toggle.
    QtDialogs dialogs;
    bool checked = false;
    whenShown([](QDialog* box) {
        auto* option = box->findChild<QCheckBox*>(QStringLiteral("option"));
        ASSERT_NE(option, nullptr);
        option->setFocus();
        QTest::keyClick(option, Qt::Key_Space);
        QTest::keyClick(option, Qt::Key_Return);
        if (box->isVisible()) // the box stayed open: close it so the test ends
            box->reject();
    });
    EXPECT_EQ(dialogs.inputWithCheck("Name?", " Export ADIF file", "june", "Rover fields", checked), "june");
    EXPECT_TRUE(checked);
}

TEST(QtDialogsWindow, ABoxBelongsToTheWindowTheOperatorIsIn)
{
    // Owned by the main window, a box asked from another window brought the
    // main window up over that one.
    QWidget main;
    QWidget editor;
    main.show();
    editor.show();
    QtDialogs dialogs(&main);
    QApplication::setActiveWindow(&editor);
    QWidget* owner = nullptr;
    whenShown([&owner](QDialog* box) {
        owner = box->parentWidget();
        box->accept();
    });
    dialogs.message("Deleted.", " Edit", zentrel::platform::Icon::Information);
    EXPECT_EQ(owner, &editor);
}

TEST(QtDialogsWindow, TheInputBoxShowsAWholeFilePath)
{
    // The PDF file's box opened with the path cut at its start: the check
    // before accepting it could not be made.
    const QString path = QStringLiteral("/home/rover/contests/2025/january/W9DEM-R-january-grids.pdf");
    QtDialogs dialogs;
    int shown = 0;
    int needed = 0;
    whenShown([&](QDialog* box) {
        auto* field = box->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        shown = field->width();
        needed = field->fontMetrics().horizontalAdvance(path);
        box->reject();
    });
    dialogs.input("Save the printout as the PDF file:", " Print to PDF file", path.toStdString());
    EXPECT_GT(shown, needed);
}

TEST(QtDialogsWindow, AShortMessageKeepsItsWholeTitle)
{
    // A short question under a long title had its title cut in the title
    // bar ("Gravlin ... file Print").
    QtDialogs dialogs;
    int shown = 0;
    whenShown([&shown](QDialog* box) {
        shown = box->width();
        box->reject();
    });
    dialogs.ask("Print?", "Gravlin Data file Print", zentrel::platform::Icon::Question,
                zentrel::platform::Buttons::OkCancel, zentrel::platform::Answer::Cancel);
    EXPECT_GE(shown, zentrel::platform::titleBarWidth(QStringLiteral("Gravlin Data file Print")));
}
