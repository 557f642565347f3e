// The tarnwick window: "Source File", then "Target File", as the operator clicks.
#include "formats/text_file.h"
#include "tarnwick/tarnwick_window.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"
#include "tests/tarnwick/tarnwick_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

class TarnwickWindow : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::RecordingLauncher launcher;
    std::unique_ptr<tarnwick::TarnwickWindow> window;
    std::deque<QString> answers;
    QStringList titles;

    void open()
    {
        window = std::make_unique<tarnwick::TarnwickWindow>(folder.path(), dialogs, launcher);
        window->chooseFile = [this](const QString& title, const QString&) {
            titles << title;
            const QString answer = answers.front();
            answers.pop_front();
            return answer;
        };
        window->show();
    }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QString path(const char* name) const { return QString::fromStdString((folder / name).string()); }
};

TEST_F(TarnwickWindow, UpdatesTheTargetAndOpensIt)
{
    folder.write("K1ABC.log", formats::joinCrLf(test::cabrilloFile({test::cabrilloQso("W1ABC", "FN31"),
                                                                    test::cabrilloQso("N3X", "EM99")})));
    folder.write("vhf4k.adi", formats::joinCrLf(test::masterFile({{"W1ABC", "FN42ab"}})));
    open();
    EXPECT_EQ(window->windowTitle(), "ADIF File Updater");
    EXPECT_FALSE(button("targetButton")->isEnabled());
    EXPECT_FALSE(button("quitButton")->isEnabled());

    answers = {path("K1ABC.log"), path("vhf4k.adi")};
    QTest::mouseClick(button("sourceButton"), Qt::LeftButton);
    ASSERT_TRUE(button("targetButton")->isEnabled());
    // The choice is said at once, with the next step.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("recordCount"))->text(),
              "Source: K1ABC.log. Now choose the Target File (the master file, e.g. vhf4k.adi).");
    QTest::mouseClick(button("targetButton"), Qt::LeftButton);

    EXPECT_EQ(titles, QStringList({"Select a VHF/UHF Cabrillo File to load...", "Set Target Filename..."}));
    EXPECT_EQ(folder.read("vhf4k.adi"),
              formats::joinCrLf(test::masterFile({{"W1ABC", "FN42ab"}, {"N3X", "EM99"}})));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("recordCount"))->text(), "1 record added, 0 changed, 3 in the file");
    EXPECT_TRUE(button("quitButton")->isEnabled());
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0], folder / "vhf4k.adi");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TarnwickWindow, RefusesANonCabrilloSource)
{
    folder.write("other.log", "hello\r\n");
    open();
    answers = {path("other.log")};
    QTest::mouseClick(button("sourceButton"), Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "That file is not a Cabrillo file.");
    EXPECT_FALSE(button("targetButton")->isEnabled());
}

} // namespace
