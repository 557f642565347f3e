// The log editor opened from the call field of the real main window and
// driven by keys: a changed call is saved to the file and the totals follow.
#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/main_form_window.h"
#include "logger/reports/log_editor_window.h"
#include "tests/logger/main_form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>

using namespace zentrel;

namespace {

const std::vector<std::string> JuneLog = {
    "2024 ARRL June VHF QSO Party",
    "06/08/24       K1ABC-R        02",
    "144   PH  06/08/24  1405  K2XYZ             FN20jk       FN31   1-144   1",
    "432   PH  06/09/24  0001  W1AW              FN20jk       FN31   1-432   2",
    "144   PH  06/09/24  0010  K2XYZ             FN21ab       FN32   2-144   1",
};

class LogEditorWindow : public test::MainFormTest {
protected:
    void SetUp() override { openWithLog(JuneLog); }
    template <typename T>
    T* in(QWidget* w, const char* name)
    {
        T* child = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
};

TEST_F(LogEditorWindow, ChangedCallIsSavedAndTheTotalsFollow)
{
    ASSERT_EQ(session.totals().qsoTotal, 3);
    auto* call = in<QLineEdit>(form.get(), "CallSign");
    QTest::keyClicks(call, QStringLiteral("ED"));
    QTest::keyClick(call, Qt::Key_Return);
    auto* editor = form->findChild<reports::LogEditorWindow*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit LOG File"));
    EXPECT_EQ(folder.read("june.rl1"), formats::joinCrLf(JuneLog));

    // Down to the third QSO, Enter picks it; the focus is in the call box.
    auto* list = in<QListWidget>(editor, "qsoList");
    ASSERT_EQ(list->count(), 3);
    list->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    auto* box = in<QLineEdit>(editor, "callBox");
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("K2XYZ"));

    // A refused key beeps; the new call is accepted by Enter.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Minus);
    EXPECT_EQ(dialogs.beeps, 1);
    QTest::keyClicks(box, QStringLiteral("n2new"));
    QTest::keyClick(box, Qt::Key_Return);
    auto* save = in<QPushButton>(editor, "saveButton");
    auto* exit = in<QPushButton>(editor, "exitButton");
    ASSERT_TRUE(save->isEnabled());
    EXPECT_FALSE(exit->isEnabled());
    EXPECT_EQ(folder.read("june.rlg"), formats::joinCrLf(JuneLog)); // nothing written yet

    QTest::keyClick(save, Qt::Key_Space);
    std::vector<std::string> expected = JuneLog;
    expected[4].replace(26, 5, "N2NEW");
    EXPECT_EQ(folder.read("june.rlg"), formats::joinCrLf(expected));
    EXPECT_EQ(session.log().lines(), expected);
    EXPECT_EQ(session.totals().qsoTotal, 3);
    EXPECT_TRUE(exit->isEnabled());
    EXPECT_EQ(exit->text(), QStringLiteral("Done"));
    EXPECT_TRUE(dialogs.shown.empty());

    QTest::keyClick(exit, Qt::Key_Space);
    EXPECT_FALSE(editor->isVisible());
}

// The Printer menu without a printer to hand: the printout is saved as a
// PDF file, and the page settings go to the settings file.
TEST_F(LogEditorWindow, PrintingToAPdfFileAndThePageSettings)
{
    auto* blank1 = form->findChild<QAction*>(QStringLiteral("m1Blank"));
    ASSERT_NE(blank1, nullptr);
    blank1->trigger();
    EXPECT_TRUE(session.options().printBlankLine());
    form->findChild<QAction*>(QStringLiteral("mPrintToPdf"))->trigger();

    const std::string pdf = (folder / "june.pdf").string();
    dialogs.inputs.push_back(pdf);
    form->findChild<QAction*>(QStringLiteral("pLogOrder"))->trigger();
    ASSERT_TRUE(folder.exists("june.pdf")) << (dialogs.texts().empty() ? "" : dialogs.texts().back());
    std::string text;
    if (FILE* p = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
        char buf[512];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            text.append(buf, n);
        pclose(p);
    }
    // pdftotext spaces words by its own measure: blank runs count as one.
    std::string words;
    for (char c : text)
        if (c != ' ' || (!words.empty() && words.back() != ' '))
            words += c;
    EXPECT_NE(words.find("LOG Page 1 of 1 Pages"), std::string::npos) << text;
    EXPECT_NE(text.find("W1AW"), std::string::npos);
}

TEST_F(LogEditorWindow, TheListStaysPutWhileTheHintsComeAndGo)
{
    // Picking a QSO hides the hint over the list: the rows must not move
    // between the operator's aim and the next click.
    auto* call = in<QLineEdit>(form.get(), "CallSign");
    QTest::keyClicks(call, QStringLiteral("ED"));
    QTest::keyClick(call, Qt::Key_Return);
    auto* editor = form->findChild<reports::LogEditorWindow*>();
    ASSERT_NE(editor, nullptr);
    auto* list = in<QListWidget>(editor, "qsoList");
    QApplication::processEvents();
    const int top = list->mapTo(editor, QPoint(0, 0)).y();
    ASSERT_TRUE(in<QLabel>(editor, "clickHint")->isVisible());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_FALSE(in<QLabel>(editor, "clickHint")->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(list->mapTo(editor, QPoint(0, 0)).y(), top);
}

} // namespace
