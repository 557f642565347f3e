// Stepping the band with the keys: Page Up and Page Down in every band-key
// mode, F11 and F12 where the mode gives them to the band, the contests'
// wraps, the recall of the last call, and Alt+A keeping the six-character
// grid.
#include "formats/log_line.h"
#include "logger/grid/six_digit_file.h"
#include "tests/logger/main_form_fixture.h"

#include <QComboBox>
#include <QLabel>

using namespace zentrel;

namespace {

using core::BandKeyMode;

std::vector<std::string> logOf(const char* code, const char* band)
{
    const std::string title = std::string(code) == "03" ? "2024 ARRL August UHF Contest" : "2024 ARRL June VHF QSO Party";
    return {title, std::string("06/08/24      K1ABC-R        ") + code,
            formats::buildQsoLine({band, "PH", "06/09/24", "1405", "K2XYZ", "FN20jk", "", "FN31", "1-" + std::string(band),
                                   "1"},
                                  code)
                .text};
}

class BandStep : public test::MainFormTest {
protected:
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto* call = find<QLineEdit>("CallSign");
        call->setFocus();
        QTest::keyClick(call, static_cast<Qt::Key>(key), modifiers);
    }
    std::string band() const { return find<QComboBox>("Band")->currentText().toStdString(); }
};

TEST_F(BandStep, KeysStepTheBandInEachModeWithTheContestsWraps)
{
    struct Case {
        const char* what;
        BandKeyMode mode;
        const char* code;
        const char* from;
        int key;
        const char* to;
    };
    const Case cases[] = {
        {"page up, keyboard mode", BandKeyMode::Keyboard, "02", "144", Qt::Key_PageUp, "222"},
        {"page down, keyboard mode", BandKeyMode::Keyboard, "02", "144", Qt::Key_PageDown, "50"},
        {"F12 is no band key in the keyboard mode", BandKeyMode::Keyboard, "02", "144", Qt::Key_F12, "144"},
        {"F12, F-keys mode", BandKeyMode::FKeys, "02", "432", Qt::Key_F12, "903"},
        {"F11, F-keys mode", BandKeyMode::FKeys, "02", "432", Qt::Key_F11, "222"},
        {"page down, F-keys mode", BandKeyMode::FKeys, "02", "432", Qt::Key_PageDown, "222"},
        {"F12, special mode", BandKeyMode::Special, "02", "1296", Qt::Key_F12, "2304"},
        {"F11, special mode", BandKeyMode::Special, "02", "1296", Qt::Key_F11, "903"},
        {"page up, special mode", BandKeyMode::Special, "02", "1296", Qt::Key_PageUp, "2304"},
        {"from 50 down to Laser", BandKeyMode::Keyboard, "02", "50", Qt::Key_PageDown, "Laser"},
        {"from Laser up to 50", BandKeyMode::Keyboard, "02", "Laser", Qt::Key_PageUp, "50"},
        {"UHF contest: from 222 down to Laser", BandKeyMode::Keyboard, "03", "222", Qt::Key_PageDown, "Laser"},
        {"UHF contest: from Laser up to 222", BandKeyMode::FKeys, "03", "Laser", Qt::Key_F12, "222"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWithLog(logOf(c.code, c.from));
        session.options().setBandKeyMode(c.mode);
        session.options().setRecallLastQsoOnBandChange(false);
        ASSERT_EQ(band(), c.from);
        find<QLineEdit>("CallSign")->setText(QStringLiteral("W1A"));
        press(c.key);
        EXPECT_EQ(band(), c.to);
        EXPECT_EQ(session.bands().currentBandName(), c.to);
        EXPECT_EQ(find<QLineEdit>("CallSign")->text(), "W1A"); // no recall: the typing stays
        if (std::string(c.from) != c.to) {
            EXPECT_EQ(find<QLabel>("GridsWorked")->text().toStdString(), std::string(c.to) + " Grids");
        }
        form.reset();
    }
}

TEST_F(BandStep, AStepRecallsTheLastCallWhenTheOperatorWantsIt)
{
    openWithLog(logOf("02", "144"));
    session.options().setBandKeyMode(BandKeyMode::Special);
    session.options().setRecallLastQsoOnBandChange(true);
    press(Qt::Key_F12);
    EXPECT_EQ(band(), "222");
    EXPECT_EQ(find<QLineEdit>("CallSign")->text(), "K2XYZ");
    // Back on 144 the recalled call is a dupe: the question comes, as for
    // a typed call, and Yes keeps it.
    dialogs.clear();
    dialogs.answers.push_back(platform::Answer::Yes);
    press(Qt::Key_PageDown);
    EXPECT_EQ(band(), "144");
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(find<QLineEdit>("CallSign")->text(), "K2XYZ");
}

TEST_F(BandStep, AltAKeepsTheSixCharacterGridAndTypesNothing)
{
    openWithLog(logOf("02", "144"));
    auto* call = find<QLineEdit>("CallSign");
    auto* grid = find<QLineEdit>("Exchange");
    call->setText(QStringLiteral("K2XYZ"));
    grid->setText(QStringLiteral("fn31pr"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(grid->text(), "fn31pr");
    EXPECT_EQ(find<QLabel>("lblGrid")->text(), "Saved...");
    EXPECT_EQ(folder.read("sixdigit.dat"), "\"K2XYZ\"\r\n\"FN31PR\"\r\n");
}

} // namespace
