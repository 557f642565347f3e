// The printer switch and the Printer menu of the real main window: the
// "Printer off" box, the preview driven by keys, Form Feed without a
// printer.
#include "platform/text_preview.h"
#include "platform/text_printer.h"
#include "tests/logger/main_form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

class PrinterWindow : public test::MainFormTest {
protected:
    void SetUp() override
    {
        std::vector<std::string> lines{"2024 ARRL June VHF QSO Party", "06/08/24       K1ABC/R        02"};
        for (int i = 0; i < 51; ++i)
            lines.push_back("144   PH  06/08/24  1405  W" + std::to_string(i) +
                            "AA             FN20jk       FN31           1");
        openWithLog(lines);
    }
    // What a modal preview shows, read while it is open; then `key` closes it.
    struct PreviewSeen {
        int pages = 0;
        QString pageAfterPageDown;
    };
    void closePreviewWith(Qt::Key key, PreviewSeen& seen)
    {
        QTimer::singleShot(0, [&seen, key] {
            auto* dialog = qobject_cast<platform::TextPreviewDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen.pages = dialog->view()->pageCount();
            QTest::keyClick(dialog, Qt::Key_PageDown);
            seen.pageAfterPageDown = dialog->findChild<QLabel*>(QStringLiteral("PreviewPageNumber"))->text();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, key);
        });
    }
};

TEST_F(PrinterWindow, TheSwitchOpensThePrinterMenuAndIsStored)
{
    auto* sw = find<QCheckBox>("PrinterSw");
    auto* menu = find<QMenu>("mPrinter");
    EXPECT_EQ(sw->text(), "Printer off");
    EXPECT_FALSE(menu->isEnabled());
    sw->setFocus();
    QTest::keyClick(sw, Qt::Key_Space);
    EXPECT_EQ(sw->text(), "Printer On");
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(session.options().printerOn());
    QTest::keyClick(sw, Qt::Key_Space);
    EXPECT_EQ(sw->text(), "Printer off");
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(session.options().printerOn());

}

TEST_F(PrinterWindow, ThePreviewTurnsPagesByKeysAndOnlyEnterGoesOnToPrint)
{
    QTest::mouseClick(find<QCheckBox>("PrinterSw"), Qt::LeftButton);
    find<QAction>("mPrintToPdf")->trigger();
    find<QAction>("mPrintPreview")->trigger();

    // Escape: nothing printed, nothing asked.
    PreviewSeen seen;
    closePreviewWith(Qt::Key_Escape, seen);
    find<QAction>("pLogOrder")->trigger();
    EXPECT_EQ(seen.pages, 2); // 51 QSOs
    EXPECT_EQ(seen.pageAfterPageDown, "Page 2 of 2");
    EXPECT_TRUE(dialogs.shown.empty());

    // Enter on Print: the printout goes on to its PDF file.
    dialogs.inputs.push_back((folder / "june.pdf").string());
    PreviewSeen again;
    closePreviewWith(Qt::Key_Return, again);
    find<QAction>("pLogOrder")->trigger();
    EXPECT_EQ(again.pages, 2);
    EXPECT_TRUE(folder.exists("june.pdf"));
}

TEST_F(PrinterWindow, FormFeedWithoutAPrinterSaysSo)
{
    if (platform::systemHasPrinter())
        GTEST_SKIP() << "a printer is set up here; a form feed would eject real paper";
    QTest::mouseClick(find<QCheckBox>("PrinterSw"), Qt::LeftButton);
    find<QAction>("pFormFeed")->trigger();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"No printer is set up on this computer: there is no paper to feed."});
}

} // namespace
