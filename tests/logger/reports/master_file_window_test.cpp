// The master-file picker, clicked and typed into as an operator would.
#include "logger/reports/master_file_window.h"
#include "tests/support/temp_folder.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

class MasterFileWindow : public ::testing::Test {
protected:
    test::TempFolder folder;
    core::LoggerOptions settings;
    std::unique_ptr<reports::MasterFileWindow> window;
    std::unique_ptr<QSignalSpy> chosen;

    void open()
    {
        folder.write("vhf4k.adi", "");
        folder.write("B.ADI", "");
        folder.write("notes.txt", "");
        window = std::make_unique<reports::MasterFileWindow>(folder.path(), settings);
        chosen = std::make_unique<QSignalSpy>(window.get(), &reports::MasterFileWindow::masterFileChosen);
        window->show();
    }
    QListWidget* list() const { return window->findChild<QListWidget*>(QStringLiteral("lstMasterFiles")); }
    void click(int row)
    {
        const QRect at = list()->visualItemRect(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at.center());
    }
};

TEST_F(MasterFileWindow, ShowsTheFoldersMasterFilesAndTheFolder)
{
    open();
    EXPECT_EQ(window->objectName(), "MasterFileWindow");
    EXPECT_EQ(window->windowTitle(), "Set ADIF lookup file");
    ASSERT_NE(list(), nullptr);
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->item(0)->text(), "B.ADI");
    EXPECT_EQ(list()->item(1)->text(), "vhf4k.adi");
    QStringList labels;
    for (const QLabel* label : window->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, QStringList({"Path must be the start-up folder", QString::fromStdString(folder.path().string()),
                                   "Double-click works too..."}));
}

TEST_F(MasterFileWindow, ClickChoosesAndStaysOpenEnterChoosesAndCloses)
{
    open();
    click(0);
    EXPECT_EQ(settings.masterFile(), "B.ADI");
    ASSERT_EQ(chosen->count(), 1);
    EXPECT_EQ(chosen->at(0).at(0).toString(), "Set master ADIF - B.ADI");
    EXPECT_TRUE(window->isVisible());

    list()->setCurrentRow(1);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(settings.masterFile(), "vhf4k.adi");
    ASSERT_EQ(chosen->count(), 2);
    EXPECT_EQ(chosen->at(1).at(0).toString(), "Set master ADIF - vhf4k.adi");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(MasterFileWindow, DoneClosesWithoutChoosing)
{
    open();
    const std::string before = settings.masterFile();
    auto* done = window->findChild<QPushButton*>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->text(), "Done");
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(settings.masterFile(), before);
    EXPECT_EQ(chosen->count(), 0);
}

} // namespace
