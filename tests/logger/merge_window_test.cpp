// MF and SF typed in the call field of the real main window: the merge's
// file dialog driven by keys, and the copy to a USB stick.
#include "tests/logger/main_form_fixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

const std::vector<std::string> FirstLaptop = {
    "2024 ARRL June VHF QSO Party",
    "06/08/24       K1ABC-R        02",
    "144   PH  06/08/24  1405  K2XYZ             FN20jk       FN31   1-144   1",
    "432   PH  06/09/24  0001  W1AW              FN20jk       FN31   1-432   2",
};
const std::vector<std::string> SecondLaptop = {
    "2024 ARRL June VHF QSO Party",
    "06/08/24       K1ABC-R        02",
    "432   PH  06/09/24  0001  W1AW              FN20jk       FN31   1-432   2",
    "222   CW  06/09/24  0020  N3QQ              FN20jk       FM29   1-222   2",
};

class MergeWindow : public test::MainFormTest {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(folder / "laptop2");
        folder.write("laptop2/june2.rlg", formats::joinCrLf(SecondLaptop));
        openWithLog(FirstLaptop);
    }
};

// Types `paths` into the merge dialog, one per showing of it, each accepted
// with Enter; records the dialog's title each time.
void answerMergeDialogs(std::vector<QString> paths, std::vector<QString>& titles)
{
    QTimer::singleShot(50, [paths, &titles]() mutable {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("MergeFileDialog")) {
            ADD_FAILURE() << "no merge dialog";
            return;
        }
        titles.push_back(dialog->windowTitle());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The completer's pop-up would take the Enter meant for the dialog.
        name->setCompleter(nullptr);
        name->setFocus();
        QTest::keyClicks(name, paths.front());
        paths.erase(paths.begin());
        if (!paths.empty())
            answerMergeDialogs(paths, titles);
        // The dialog reads the folder in the background; Enter opens the
        // file once it has been found there, as for a fast typist.
        auto* box = dialog->findChild<QDialogButtonBox*>();
        QPushButton* open = box ? box->button(QDialogButtonBox::Open) : nullptr;
        (void)QTest::qWaitFor([open] { return open && open->isEnabled(); }, 5000);
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Enter did not open " << name->text().toStdString();
            dialog->reject();
        }
    });
}

TEST_F(MergeWindow, MfMergesTheSecondLaptopsLogChosenByKeys)
{
    std::vector<QString> titles;
    // The dialog starts in the folder of the last copy, the stick's.
    session.options().setBackupFolder((folder / "laptop2").string());
    answerMergeDialogs({QStringLiteral("june2.rlg")}, titles);
    typeInCall("MF");

    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], " Select a File to merge with current log file: june.rlg");
    ASSERT_EQ(dialogs.shown.size(), 1u) << ::testing::PrintToString(dialogs.texts());
    EXPECT_EQ(dialogs.shown[0].title, " Files merged:  [ june2.rlg ] + [ june.rlg ].");
    // W1AW is in both logs: only N3QQ is new, after the first laptop's QSOs.
    std::vector<std::string> merged = FirstLaptop;
    merged.push_back(SecondLaptop[3]);
    EXPECT_EQ(folder.read("june.rlg"), formats::joinCrLf(merged));
    EXPECT_EQ(folder.read("june.bak"), formats::joinCrLf(FirstLaptop));
}

TEST_F(MergeWindow, SfCopiesTheLogToTheStickAndReadsItBack)
{
    std::filesystem::create_directory(folder / "stick");
    const std::string target = (folder / "stick" / "june.rlg").string();
    dialogs.inputs.push_back(target);
    typeInCall("SF");
    ASSERT_EQ(dialogs.shown.size(), 2u); // the question, then the outcome
    EXPECT_EQ(dialogs.shown[0].title, " Save log file to a USB stick.");
    EXPECT_EQ(dialogs.shown[1].title, " Completed...");
    EXPECT_EQ(dialogs.shown[1].text, "[ " + target + " ] was saved...");
    EXPECT_EQ(folder.read("stick/june.rlg"), formats::joinCrLf(FirstLaptop));
    EXPECT_EQ(folder.read("june.rlg"), formats::joinCrLf(FirstLaptop));
}

} // namespace
