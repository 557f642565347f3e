// A mistyped band or grid never reaches the log: the save refuses it with a
// message, keeps everything typed, and the corrected entry goes in.
#include "formats/log_line.h"
#include "logger/core/entry_line.h"
#include "tests/logger/main_form_fixture.h"

#include <QComboBox>

using namespace zentrel;

namespace {

class EntryRefusal : public test::MainFormTest {
protected:
    std::string before;

    void SetUp() override
    {
        openWithLog({"2024 ARRL June VHF QSO Party", "06/08/24      K1ABC-R        02",
                     formats::buildQsoLine({"144", "PH", "06/10/24", "0855", "K2XYZ", "FN20jk", "", "FN31", "1-144", "1"},
                                           "02")
                         .text});
        // Enter in the grid field saves at once.
        session.options().setAcceptMode(core::AcceptMode::Auto);
        QApplication::setActiveWindow(form.get());
        before = folder.read("june.rlg");
    }
    void typeBand(const char* text)
    {
        auto* band = find<QComboBox>("Band");
        band->setFocus();
        band->lineEdit()->selectAll();
        QTest::keyClicks(band->lineEdit(), QLatin1String(text));
        QTest::keyClick(band->lineEdit(), Qt::Key_Return);
    }
    void typeInGrid(const char* text)
    {
        auto* grid = find<QLineEdit>("Exchange");
        grid->setFocus();
        grid->selectAll();
        QTest::keyClicks(grid, QLatin1String(text));
        QTest::keyClick(grid, Qt::Key_Return);
    }
    std::string band() const { return find<QComboBox>("Band")->currentText().toStdString(); }
};

TEST_F(EntryRefusal, ABandTypedWrongIsRefusedAndKept)
{
    typeBand("145");
    ASSERT_FALSE(dialogs.shown.empty()); // said as soon as it was typed
    EXPECT_EQ(dialogs.shown[0].text.rfind("145?   No such band", 0), 0u);
    dialogs.clear();

    typeInCall("W1AW");
    typeInGrid("FN31");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, std::string("145") + core::entry_text::NotABand);
    EXPECT_EQ(dialogs.shown[0].title, core::entry_text::NotABandTitle);
    EXPECT_EQ(folder.read("june.rlg"), before);
    EXPECT_EQ(session.log().lineCount(), 3);
    EXPECT_EQ(band(), "145");
    EXPECT_EQ(find<QLineEdit>("CallSign")->text(), "W1AW");
    EXPECT_EQ(find<QLineEdit>("Exchange")->text(), "FN31");
    EXPECT_TRUE(find<QComboBox>("Band")->hasFocus());

    // Corrected, the same entry goes in.
    typeBand("432");
    dialogs.clear();
    typeInGrid("FN31");
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(session.log().lineCount(), 4);
    EXPECT_EQ(formats::LogLine(session.log().line(4)).band(), "432");
    EXPECT_EQ(formats::LogLine(session.log().line(4)).call(), "W1AW");
}

TEST_F(EntryRefusal, TheUhfContestRefusesItsLowBandsAtTheSave)
{
    form.reset();
    openWithLog({"2024 ARRL August UHF Contest", "08/03/24      K1ABC-R        03",
                 formats::buildQsoLine({"222", "PH", "08/03/24", "1805", "K2XYZ", "FN20jk", "", "FN31", "1-222", "3"}, "03")
                     .text});
    session.options().setAcceptMode(core::AcceptMode::Auto);
    before = folder.read("june.rlg");
    // A call accepted on 144 would bring the band back to 222; the band
    // typed after the call is only caught at the save.
    typeInCall("W1AW");
    typeBand("144");
    dialogs.clear();
    typeInGrid("FN31");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, core::UhfContestMessage);
    EXPECT_EQ(folder.read("june.rlg"), before);
    EXPECT_EQ(band(), "144");
}

TEST_F(EntryRefusal, AGridThatIsNoLocatorIsRefusedAndKept)
{
    typeInCall("W1AW");
    for (const char* wrong : {"FN2Q", "ZZ12", "FN20j", "FN20jz", "1234"}) {
        SCOPED_TRACE(wrong);
        dialogs.clear();
        typeInGrid(wrong);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title, core::entry_text::NotAGridTitle);
        EXPECT_EQ(dialogs.shown[0].text.rfind(QString::fromLatin1(wrong).toUpper().toStdString() + "?   is not", 0),
                  0u);
        EXPECT_EQ(folder.read("june.rlg"), before);
        EXPECT_EQ(find<QLineEdit>("CallSign")->text(), "W1AW");
        EXPECT_EQ(find<QLineEdit>("Exchange")->text().toUpper(), QString::fromLatin1(wrong).toUpper());
        EXPECT_TRUE(find<QLineEdit>("Exchange")->hasFocus());
    }
    // A six-character locator goes in, its last pair in lower case.
    dialogs.clear();
    typeInGrid("fn31pr");
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    ASSERT_EQ(session.log().lineCount(), 4);
    EXPECT_EQ(formats::LogLine(session.log().line(4)).grid(), "FN31pr");
    EXPECT_EQ(session.totals().totalMults, 1); // FN31 was counted already
}

} // namespace
