// The main window in the middle of a QSO, driven by keys as at 2 a.m.: a
// click on a switch leaves the keys with the call field, nothing of the
// last station stays on screen, no box or pop-up hides what is typed, and
// Escape and Exit behave alike in every window.
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/main_form_window.h"
#include "logger/reports/log_editor_window.h"
#include "tests/logger/main_form_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

const std::vector<std::string> JuneLog = {
    "2024 ARRL June VHF QSO Party",
    "06/08/24       K1ABC-R        02",
    "144   PH  06/08/24  1405  K2XYZ             FN20jk       FN31   1-144   1",
    "432   PH  06/09/24  0001  W1AW              FN20jk       FN31   1-432   2",
};

class OperatorKeys : public test::MainFormTest {
protected:
    void SetUp() override
    {
        openWithLog(JuneLog);
        QApplication::setActiveWindow(form.get());
    }
    QLineEdit* call() const { return find<QLineEdit>("CallSign"); }
    QLineEdit* grid() const { return find<QLineEdit>("Exchange"); }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }
    // What the operator types goes where the focus is.
    void type(const char* text, bool enter = true)
    {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        QTest::keyClicks(at, QLatin1String(text));
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};

TEST_F(OperatorKeys, AClickOnASwitchLeavesTheKeysWithTheCallField)
{
    for (const char* name : {"chkEnd", "chkBands", "PrinterSw"}) {
        SCOPED_TRACE(name);
        auto* box = find<QAbstractButton>(name);
        const bool was = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        ASSERT_NE(box->isChecked(), was);
        EXPECT_EQ(QApplication::focusWidget(), call());
        // The next call and its Enter reach the call field, not the box.
        type("N3XX");
        EXPECT_NE(box->isChecked(), was);
        EXPECT_EQ(call()->text(), "N3XX");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
}

TEST_F(OperatorKeys, WhatIsShownBelongsToTheCallInTheField)
{
    session.options().setDupeMode(core::DupeMode::AfterCall);
    session.options().setAcceptMode(core::AcceptMode::Auto);
    call()->setFocus();
    type("N3XX");
    type("FN42aa");
    ASSERT_EQ(session.log().lineCount(), 5);
    // Saved: the field is empty and so are the heading, reciprocal and distance.
    EXPECT_TRUE(call()->text().isEmpty());
    for (const char* name : {"beamHeading", "reciprocalHeading", "distance"})
        EXPECT_TRUE(label(name).isEmpty()) << name;

    // With the next station's figures on screen, S recalls N3XX: its dupe
    // question comes up without them.
    session.options().setAcceptMode(core::AcceptMode::Manual);
    type("W9ABC");
    type("DM79");
    ASSERT_FALSE(label("beamHeading").isEmpty());
    QString shownWhenAsked = QStringLiteral("not asked");
    dialogs.onAsk = [&] { shownWhenAsked = label("beamHeading") + label("reciprocalHeading") + label("distance"); };
    dialogs.answers.push_back(platform::Answer::No);
    call()->setFocus();
    call()->selectAll(); // typed over, as a recall typed in place of a call
    type("S");
    dialogs.onAsk = nullptr;
    EXPECT_EQ(shownWhenAsked, QString());
}

TEST_F(OperatorKeys, NoBoxOrPopUpHidesTheCallField)
{
    // A call without a digit is said in the window; typing goes on.
    call()->setFocus();
    type("SAM");
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().front();
    EXPECT_EQ(label("lastQsoLabel"), "No numeral in that call...");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    call()->setFocus();

    // A part of a grid is said too, and kept for the correction.
    type("N3XX");
    type("FN4");
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(label("lastQsoLabel"), "FN4?   is not a whole grid: type 4 or 6 characters (FN20 or FN20jk).");
    // The next call puts the last QSO back on the line.
    QTest::keyClick(grid(), Qt::Key_Escape);
    type("W1AW", false);
    QTest::keyClick(call(), Qt::Key_Return);
    EXPECT_NE(label("lastQsoLabel").left(3), "FN4");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // The band's grid list opens under the entry line; the call typed
    // next is in sight.
    auto* popup = find<QListWidget>("popupList");
    call()->setFocus();
    type("GW");
    ASSERT_TRUE(popup->isVisible());
    const QRect callArea(call()->mapTo(form.get(), QPoint(0, 0)), call()->size());
    const QRect popupArea(popup->mapTo(form.get(), QPoint(0, 0)), popup->size());
    EXPECT_FALSE(popupArea.intersects(callArea));
    EXPECT_EQ(QApplication::focusWidget(), call());
    type("K2XYZ", false);
    EXPECT_EQ(call()->text(), "K2XYZ");
}

TEST_F(OperatorKeys, TheEarlierContactsLeaveTheLogItsWidth)
{
    session.options().setDupeMode(core::DupeMode::AfterGrid);
    auto* log = find<QListWidget>("Log");
    auto* worked = find<QListWidget>("Worked");
    QApplication::processEvents();
    const int width = log->width();
    call()->setFocus();
    type("W1AW");
    QApplication::processEvents();
    ASSERT_TRUE(worked->isVisible());
    EXPECT_EQ(log->width(), width);
    EXPECT_TRUE(log->isVisible());
}

TEST_F(OperatorKeys, EscapeClosesTheWindowsWithADoneOrExitButton)
{
    struct Case {
        const char* open; // a call-field command, or the menu item's name
        bool command;
        const char* window;
    } cases[] = {
        {"ED", true, "logEditorWindow"},
        {"mBandEncoder", false, "bandSwitchWindow"},
        {"mBands", false, "bandKeysWindow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        if (c.command) {
            call()->setFocus();
            type(c.open);
        } else {
            form->findChild<QAction*>(QLatin1String(c.open))->trigger();
        }
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != form.get() &&
                (w->objectName() == QLatin1String(c.window) || w->inherits("zentrel::reports::LogEditorWindow")))
                window = w;
        ASSERT_NE(window, nullptr);
        QApplication::setActiveWindow(window);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        QApplication::setActiveWindow(form.get());
    }
}

TEST_F(OperatorKeys, ExitFromTheFileMenuAsksFirst)
{
    // Alt+F, then Exit by its arrow keys; the question's default (Cancel)
    // keeps the logger running.
    QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* exit = form->findChild<QAction*>(QStringLiteral("mExit"));
    for (int i = 0; i < 12 && menu->activeAction() != exit; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), exit);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().title, " Quit software...");
    EXPECT_TRUE(form->isVisible());
}

} // namespace
