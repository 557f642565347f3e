// The keyer in the main window: function keys send the messages onto the key
// line, Esc stops a message, and the call field keeps taking keys meanwhile.
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/keying/keying_panel.h"
#include "logger/keying/keying_session.h"
#include "logger/app/logger_app.h"
#include "logger/main_form_window.h"
#include "platform/com_ports.h"
#include "platform/key_lines.h"
#include "platform/text_printer.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSignalSpy>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zentrel;
using zentrel::platform::RecordingKeyLines;

namespace {

class KeyingWindow : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    app::LoggerApp app{folder.path(), dialogs, clock, store};
    core::CoreSession& session = app.core();
    std::unique_ptr<MainForm> form;
    RecordingKeyLines* lines = nullptr;
    QLineEdit* call = nullptr;

    void SetUp() override
    {
        clock.local = {2024, 6, 8, 14, 5, 9};
        formats::StationRecord station = formats::defaultStationRecord();
        station.call = "K1ABC";
        session.setStation(station);
        form = std::make_unique<MainForm>(app);
        form->show();
        QApplication::setActiveWindow(form.get());
        keying().setLinesOpener([this](std::string&) {
            auto recording = std::make_unique<RecordingKeyLines>();
            lines = recording.get();
            return recording;
        });
        call = form->findChild<QLineEdit*>(QStringLiteral("CallSign"));
        ASSERT_NE(call, nullptr);
        // Switching CW on loads (and on the first start writes) the configuration.
        auto* cw = form->findChild<QCheckBox*>(QStringLiteral("cwSwitch"));
        ASSERT_NE(cw, nullptr);
        QTest::mouseClick(cw, Qt::LeftButton);
        ASSERT_TRUE(keying().cwOn());
        EXPECT_EQ(cw->text(), "CW On");
        ASSERT_NE(lines, nullptr);
        auto& messages = keying().config().config().messages;
        messages.text[1] = "TU";
        messages.text[4] = "CQ CQ CQ TEST";
        call->setFocus();
    }
    keying::KeyingSession& keying() { return form->keyingPanel()->keying(); }
    int keyDowns() const
    {
        int n = 0;
        for (const auto& e : lines->edges())
            n += e.line == RecordingKeyLines::Line::Key && e.on ? 1 : 0;
        return n;
    }
    void type(const QString& text)
    {
        QTest::keyClicks(call, text);
        QTest::keyClick(call, Qt::Key_Return);
    }
};

} // namespace

TEST_F(KeyingWindow, FunctionKeySendsItsMessage)
{
    keying().setSpeed(60);
    QTest::keyClick(call, Qt::Key_F2);
    EXPECT_TRUE(keying().busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keying().busy(); }, 5000));
    EXPECT_EQ(keyDowns(), 4); // T and U: - ..-
    EXPECT_FALSE(lines->keyOn());
    EXPECT_TRUE(dialogs.shown.empty());

    // <F1> in its first-start form: CQ DE and the station call.
    lines->clear();
    QTest::keyClick(call, Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keying().busy(); }, 10000));
    EXPECT_EQ(keyDowns(), 4 + 4 + 3 + 1 + 3 + 5 + 2 + 4 + 4); // C Q D E K 1 A B C
}

TEST_F(KeyingWindow, TypingGoesOnDuringAMessageAndEscStopsIt)
{
    keying().setSpeed(20);
    QTest::keyClick(call, Qt::Key_F5);
    ASSERT_TRUE(keying().busy());
    QTest::keyClicks(call, "W1AW");
    EXPECT_EQ(call->text(), "W1AW");
    EXPECT_TRUE(keying().busy()); // the message is still going
    QTest::keyClick(call, Qt::Key_Escape);
    // The character being sent ends, then the repeating call signs off with K.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keying().busy(); }, 5000));
    EXPECT_FALSE(lines->keyOn());
    EXPECT_LT(keyDowns(), 4 + 4 + 4 + 4); // well before the second CQ ended
    EXPECT_EQ(call->text(), "W1AW"); // Esc stopped the message, not the entry
}

TEST_F(KeyingWindow, CallFieldCommandsSetTheSpeedAndSwitchCw)
{
    type("S32");
    EXPECT_EQ(keying().values().normalSpeed, 32);
    EXPECT_TRUE(call->text().isEmpty());
    type("C");
    EXPECT_FALSE(keying().cwOn());
    EXPECT_EQ(form->findChild<QCheckBox*>(QStringLiteral("cwSwitch"))->text(), "CW off");
    QTest::keyClick(call, Qt::Key_F2);
    EXPECT_FALSE(keying().busy()); // CW off: the keys send nothing
}

TEST_F(KeyingWindow, BandKeysInTheFKeysModeChangeBandAndSendNothing)
{
    session.options().setBandKeyMode(core::BandKeyMode::FKeys);
    session.options().setRecallLastQsoOnBandChange(false);
    QTest::keyClicks(call, "W1A");
    QTest::keyClick(call, Qt::Key_F4);
    EXPECT_FALSE(keying().busy());
    EXPECT_EQ(lines->edges().size(), 0u);
    EXPECT_EQ(session.bands().currentBandName(), "432");
    EXPECT_EQ(call->text(), "W1A"); // what was typed stays
}

TEST_F(KeyingWindow, CwSetupEditsAMessageThatTheKeyThenSends)
{
    auto* menuEntry = form->findChild<QAction*>(QStringLiteral("mCWSet"));
    ASSERT_NE(menuEntry, nullptr);
    ASSERT_TRUE(menuEntry->isEnabled());
    call->clearFocus();
    menuEntry->trigger();
    auto* setup = form->findChild<QWidget*>(QStringLiteral("cwSetupWindow"));
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(form->focusWidget(), call); // where the typing goes on afterwards
    auto* f3 = setup->findChild<QLabel*>(QStringLiteral("messageF3"));
    ASSERT_NE(f3, nullptr);
    dialogs.inputs.push_back(std::string("5nn (tu)"));
    QTest::mouseClick(f3, Qt::LeftButton);
    EXPECT_EQ(f3->text(), "5NN (TU)");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().title, "ZT Keyer");
    EXPECT_EQ(dialogs.shown.back().text, "Enter <F3> message\r\n\r\nuse \\AR (for example) to send as one "
                                         "character.\r\n\r\nNeed more characters, enter in lower case.");
    EXPECT_NE(folder.read("test.cnf").find("\"5NN (TU)\""), std::string::npos);

    // A click on the speed shown asks for the speed; one on the file name
    // lists the configuration files.
    dialogs.inputs.push_back(std::string("27"));
    QTest::mouseClick(setup->findChild<QLabel*>(QStringLiteral("speedValue")), Qt::LeftButton);
    EXPECT_EQ(dialogs.shown.back().text, "Enter CW speed, >5 wpm\r\n\r\nSpeed is limited to the keying interface.");
    EXPECT_EQ(setup->findChild<QLabel*>(QStringLiteral("speedValue"))->text(), "27");
    auto* files = setup->findChild<QWidget*>(QStringLiteral("configFileList"));
    EXPECT_FALSE(files->isVisible());
    QTest::mouseClick(setup->findChild<QLabel*>(QStringLiteral("configFileName")), Qt::LeftButton);
    EXPECT_TRUE(files->isVisible());

    keying().setSpeed(60);
    QTest::mouseClick(setup->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    EXPECT_FALSE(setup->isVisible());
    call->setFocus();
    QTest::keyClick(call, Qt::Key_F3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keying().busy(); }, 10000));
    EXPECT_EQ(keyDowns(), 5 + 2 + 2 + 1 + 3); // 5 N N T U
}

TEST_F(KeyingWindow, CommunicationSettingsChooseTheUsbPortAndShowItsDevice)
{
    form->keyingPanel()->showCwSetup();
    auto* setup = form->findChild<QWidget*>(QStringLiteral("cwSetupWindow"));
    ASSERT_NE(setup, nullptr);
    QTest::mouseClick(setup->findChild<QPushButton*>(QStringLiteral("portButton")), Qt::LeftButton);
    auto* ports = form->findChild<QWidget*>(QStringLiteral("cwPortWindow"));
    ASSERT_NE(ports, nullptr);
    EXPECT_EQ(ports->findChild<QLabel*>(QStringLiteral("lblVirtualDevice"))->text(), "COM6 = /dev/ttyUSB0");
    ports->findChild<QRadioButton*>(QStringLiteral("ComPort5"))->click();
    ports->findChild<QCheckBox*>(QStringLiteral("SwapCom"))->click();
    QTest::mouseClick(ports->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    EXPECT_FALSE(ports->isVisible());
    EXPECT_EQ(session.options().cwComPort(), 5);
    EXPECT_TRUE(session.options().cwPortIsUsb());
    EXPECT_TRUE(session.options().swapDtrRts());
    EXPECT_EQ(keying().cwPort(), 5);
    // CW Setup names the port as the operator does; the device is its tip.
    EXPECT_EQ(setup->findChild<QLabel*>(QStringLiteral("portValue"))->text(), "COM6 USB");
    EXPECT_EQ(setup->findChild<QLabel*>(QStringLiteral("portValue"))->toolTip(), "test");

    // A number with nothing behind it is said at once.
    dialogs.clear();
    keying().setLinesOpener([](std::string& error) {
        error = "COM9 has no serial device on this machine";
        return std::unique_ptr<platform::KeyLines>();
    });
    QTest::mouseClick(setup->findChild<QPushButton*>(QStringLiteral("portButton")), Qt::LeftButton);
    QTest::mouseClick(ports->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "COM9 has no serial device on this machine");
    EXPECT_EQ(dialogs.shown[0].title, " Communication Settings");
}

// The key lines of the test, telling when the keyer lets go of them and
// whether the transmitter was still keyed then.
struct Release {
    bool released = false;
    bool keyedWhenReleased = false;
};
class WatchedKeyLines final : public platform::KeyLines {
public:
    explicit WatchedKeyLines(Release& release) : release_(release) {}
    ~WatchedKeyLines() override
    {
        release_.released = true;
        release_.keyedWhenReleased = lines_.keyOn() || lines_.pttOn();
    }
    bool setKey(bool on) override { return lines_.setKey(on); }
    bool setPtt(bool on) override { return lines_.setPtt(on); }
    std::string error() const override { return lines_.error(); }

private:
    Release& release_;
    RecordingKeyLines lines_;
};

TEST_F(KeyingWindow, ExitWithEveryKeyingWindowOpenEndsTheProgramAndReleasesThePort)
{
    Release release;
    keying().setLinesOpener([&](std::string&) { return std::make_unique<WatchedKeyLines>(release); });
    ASSERT_TRUE(keying().keyLines());
    int exitCode = -1;
    // What the operator does, from inside the program's event loop as in
    // the running program.
    QTimer::singleShot(0, form.get(), [&] {
        // CW Setup, its Communication Settings left open, the band windows,
        // and keyboard CW with a character going out.
        form->findChild<QAction*>(QStringLiteral("mCWSet"))->trigger();
        auto* setup = form->findChild<QWidget*>(QStringLiteral("cwSetupWindow"));
        QTest::mouseClick(setup->findChild<QPushButton*>(QStringLiteral("portButton")), Qt::LeftButton);
        form->findChild<QAction*>(QStringLiteral("mBands"))->trigger();
        form->findChild<QAction*>(QStringLiteral("mBandEncoder"))->trigger();
        keying().setSpeed(10);
        call->setFocus();
        QTest::keyClick(call, Qt::Key_F8);
        auto* kb = form->findChild<QWidget*>(QStringLiteral("keyboardCwWindow"));
        QTest::keyClicks(kb, "test");
        for (const char* name : {"cwSetupWindow", "cwPortWindow", "bandKeysWindow", "bandSwitchWindow",
                                 "keyboardCwWindow"}) {
            auto* window = form->findChild<QWidget*>(QLatin1String(name));
            EXPECT_TRUE(window && window->isVisible()) << name;
        }
        // Exit from the menu asks first, as closing the window does.
        dialogs.answers.push_back(platform::Answer::Ok);
        form->findChild<QAction*>(QStringLiteral("mExit"))->trigger();
    });
    // Should the program not end, the test ends it with another code.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    exitCode = QApplication::exec();
    EXPECT_EQ(exitCode, 0);
    // As the program does after its event loop: the windows go, then the
    // logger's sessions, and the keyer lets go of the port with the
    // transmitter off.
    form.reset();
    app.shutDown();
    EXPECT_TRUE(release.released);
    EXPECT_FALSE(release.keyedWhenReleased);
}

TEST_F(KeyingWindow, SpaceInCwSetupStopsTestCwAndTheHelpButtonsOpenTheManual)
{
    form->keyingPanel()->showCwSetup();
    auto* setup = form->findChild<QWidget*>(QStringLiteral("cwSetupWindow"));
    ASSERT_NE(setup, nullptr);
    keying().setSpeed(10);
    ASSERT_TRUE(keying().sendTest()); // "TEST DE ..." takes many seconds at 10 wpm
    QTest::keyClick(setup->findChild<QPushButton*>(QStringLiteral("portButton")), Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keying().busy(); }, 1500));
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("cwPortWindow")), nullptr); // the key did not press the button

    QSignalSpy help(&keying(), &keying::KeyingSession::helpWanted);
    QTest::mouseClick(setup->findChild<QPushButton*>(QStringLiteral("portButton")), Qt::LeftButton);
    auto* ports = form->findChild<QWidget*>(QStringLiteral("cwPortWindow"));
    ASSERT_NE(ports, nullptr);
    QTest::mouseClick(ports->findChild<QPushButton*>(QStringLiteral("portHelpButton")), Qt::LeftButton);
    form->findChild<QAction*>(QStringLiteral("mBands"))->trigger();
    auto* bands = form->findChild<QWidget*>(QStringLiteral("bandKeysWindow"));
    ASSERT_NE(bands, nullptr);
    QTest::mouseClick(bands->findChild<QWidget*>(QStringLiteral("helpLabel")), Qt::LeftButton);
    ASSERT_EQ(help.size(), 2);
    EXPECT_EQ(help[0][0].toString(), "cw");
    EXPECT_EQ(help[1][0].toString(), "bandkeys");
    auto* manual = form->findChild<QWidget*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
    ports->hide();
}

TEST_F(KeyingWindow, ARepeatingCallShowsItsListeningPause)
{
    auto& messages = keying().config().config().messages;
    messages.text[4] = "E";
    messages.repeatF5 = true;
    messages.repeatDelay = 12;
    keying().setSpeed(60);
    QTest::keyClick(call, Qt::Key_F5);
    auto* status = form->findChild<QLabel*>(QStringLiteral("lblCwSending"));
    ASSERT_NE(status, nullptr);
    const QString pause = QStringLiteral("Pause in Repeating Transmit      restart in 012 sec.");
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text() == pause; }, 3000)) << status->text().toStdString();
    // The transmit window counts down in its frame.
    auto* frame = form->findChild<QGroupBox*>(QStringLiteral("transmitFrame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->title().startsWith("Pause in Repeating Transmit      restart in 01")) << frame->title().toStdString();
    QTest::keyClick(call, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text().isEmpty(); }, 2000)) << status->text().toStdString();
    EXPECT_FALSE(keying().busy());
}

TEST_F(KeyingWindow, TheTransmitWindowShowsTheMessageAndTakesTheSpeedKeys)
{
    QSignalSpy transmit(&keying(), &keying::KeyingSession::transmitActiveChanged);
    keying().setSpeed(20);
    QTest::keyClick(call, Qt::Key_F5);
    auto* tx = form->findChild<QWidget*>(QStringLiteral("transmitWindow"));
    ASSERT_NE(tx, nullptr);
    EXPECT_TRUE(tx->isVisible());
    EXPECT_TRUE(call->hasFocus()); // the logging line keeps the typing
    ASSERT_TRUE(QTest::qWaitFor([&] { return tx->findChild<QLabel*>(QStringLiteral("sendingCaption"))->text() == "<F5>"; }));
    auto* frame = tx->findChild<QGroupBox*>(QStringLiteral("transmitFrame"));
    EXPECT_EQ(frame->title(), "CW Transmit @ 20 wpm      <Space bar> <Enter> or <Esc> to cancel");
    // The arrows in the logging line change the speed of the message going
    // out, and the caption says so.
    QTest::keyClick(call, Qt::Key_Up);
    QTest::keyClick(call, Qt::Key_Up);
    EXPECT_EQ(keying().values().normalSpeed, 22);
    EXPECT_EQ(frame->title(), "CW Transmit @ 22 wpm    <Space bar> <Enter> or <Esc> to cancel");
    // The configuration CW Setup saves holds it, so its next edit keeps it.
    EXPECT_EQ(keying().config().config().cwSpeed, 22);
    // And in the transmit window, with its caption.
    QTest::keyClick(tx, Qt::Key_Down);
    EXPECT_EQ(keying().values().normalSpeed, 21);
    EXPECT_EQ(tx->findChild<QGroupBox*>(QStringLiteral("transmitFrame"))->title(),
              "CW Transmit @ 21 wpm    <Space bar> <Enter> or <Esc> to cancel");
    QTest::keyClick(tx, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keying().busy(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tx->isVisible(); }, 2000));

    // Test CW names itself in the caption.
    ASSERT_TRUE(keying().sendTest());
    EXPECT_EQ(tx->findChild<QGroupBox*>(QStringLiteral("transmitFrame"))->title(),
              "CW Test Transmission  @ 21 wpm    <Space bar> or <Esc> to cancel");
    keying().cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keying().busy(); }, 5000));
    // The window goes away from the event loop once the run has ended.
    (void)QTest::qWaitFor([&] { return transmit.size() == 4; }, 2000);
    ASSERT_EQ(transmit.size(), 4);
    EXPECT_TRUE(transmit[0][0].toBool());
    EXPECT_FALSE(transmit[1][0].toBool());
}

TEST_F(KeyingWindow, DownArrowStopsAtFiveWpm)
{
    keying().setSpeed(6);
    for (int i = 0; i < 3; ++i)
        keying().stepSpeed(-1);
    EXPECT_EQ(keying().values().cwSpeed, 5);
    EXPECT_EQ(keying().values().normalSpeed, 5);
}

TEST_F(KeyingWindow, KeyboardCwKeysBehindTheTypingAndEnterEndsIt)
{
    keying().setSpeed(40);
    QTest::keyClick(call, Qt::Key_F8);
    auto* kb = form->findChild<QWidget*>(QStringLiteral("keyboardCwWindow"));
    ASSERT_NE(kb, nullptr);
    ASSERT_TRUE(kb->isVisible());
    EXPECT_EQ(kb->findChild<QLabel*>(QStringLiteral("sendingCaption"))->text(), "w/VOX");
    EXPECT_EQ(kb->findChild<QGroupBox*>(QStringLiteral("transmitFrame"))->title(),
              "Keyboard CW Transmit @ 40 wpm     <Enter> <Ctrl> or <F8> when done");
    QTest::keyClicks(kb, "tt e");
    EXPECT_TRUE(keying().busy());
    QTest::keyClick(kb, Qt::Key_Return);
    EXPECT_TRUE(kb->isVisible()); // until the last character is out
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kb->isVisible(); }, 5000));
    EXPECT_FALSE(keying().busy());
    EXPECT_EQ(keyDowns(), 3);
    EXPECT_FALSE(lines->keyOn());

    // The next opening sends at a speed changed meanwhile; Esc closes it.
    lines->clear();
    keying().setSpeed(60);
    QTest::keyClick(call, Qt::Key_F8);
    ASSERT_TRUE(kb->isVisible());
    QTest::keyClicks(kb, "e");
    ASSERT_TRUE(QTest::qWaitFor([&] { return keyDowns() == 1; }, 3000));
    QTest::keyClick(kb, Qt::Key_Escape);
    EXPECT_FALSE(kb->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keying().busy(); }, 3000));
    const auto edges = lines->edges();
    ASSERT_GE(edges.size(), 2u);
    // One dot at 60 wpm: 20 ms at weight 1.1 less a tenth of the unit.
    EXPECT_LT(edges[1].at - edges[0].at, std::chrono::milliseconds(40));
}

TEST_F(KeyingWindow, F1CallsTheWorkedStationAndGoesOnInKeyboardCw)
{
    keying().config().config().messages.text[0] = "<CALL> DE K1ABC";
    keying().config().config().f1CallKb = true;
    keying().config().config().f1CallNorm = false;
    keying().setSpeed(60);
    // Without a call nothing opens and nothing is keyed.
    QTest::keyClick(call, Qt::Key_F1);
    auto* kb = form->findChild<QWidget*>(QStringLiteral("keyboardCwWindow"));
    ASSERT_NE(kb, nullptr);
    EXPECT_FALSE(kb->isVisible());
    EXPECT_FALSE(keying().busy());

    QTest::keyClicks(call, "w1aw");
    QTest::keyClick(call, Qt::Key_F1);
    ASSERT_TRUE(kb->isVisible());
    EXPECT_EQ(kb->findChild<QLabel*>(QStringLiteral("textLeft"))->text(), "W1AW ");
    EXPECT_EQ(keyDowns(), 0); // the call waits for the first key
    QTest::keyClicks(kb, "e");
    QTest::keyClick(kb, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kb->isVisible(); }, 10000));
    EXPECT_EQ(keyDowns(), 3 + 5 + 2 + 3 + 1); // W 1 A W E
}

namespace {

struct SharedPort : platform::ParallelPort {
    std::vector<int>* writes;
    explicit SharedPort(std::vector<int>* w) : writes(w) {}
    bool writeData(std::uint8_t v) override
    {
        writes->push_back(v);
        return true;
    }
    bool writeControl(std::uint8_t) override { return true; }
    std::string status() const override { return {}; }
};

} // namespace

TEST_F(KeyingWindow, BandEncoderWindowWritesTheCodesToThePortChosen)
{
    std::vector<int> writes;
    std::vector<int> addresses;
    keying().bandSwitch().setPortOpener([&](int address) {
        addresses.push_back(address);
        return std::make_unique<SharedPort>(&writes);
    });
    auto* menuEntry = form->findChild<QAction*>(QStringLiteral("mBandEncoder"));
    ASSERT_NE(menuEntry, nullptr);
    menuEntry->trigger();
    auto* window = form->findChild<QWidget*>(QStringLiteral("bandSwitchWindow"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    auto* lpt = window->findChild<QCheckBox*>(QStringLiteral("LPT1"));
    EXPECT_EQ(lpt->text(), " LPT disabled");
    EXPECT_TRUE(writes.empty());

    window->findChild<QComboBox*>(QStringLiteral("Addres"))->setCurrentText(QStringLiteral("&H3BC"));
    lpt->click();
    EXPECT_EQ(lpt->text(), " LPT activated");
    window->findChild<QRadioButton*>(QStringLiteral("Start144"))->click();
    EXPECT_EQ(writes, (std::vector<int>{33, 32})); // the test bytes
    EXPECT_EQ(addresses, (std::vector<int>{956}));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("doneButton")), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(session.options().lptAddress(), "&H3BC");
    EXPECT_TRUE(session.options().bandEncoderOn());
    // The decoder's first band is its own choice: the voice keyer's "Send
    // Call +", which the settings file keeps in the same line, stays off.
    EXPECT_TRUE(keying().bandSwitch().start144());
    EXPECT_FALSE(session.options().voiceSendsCall());

    // Every band change now writes its code from the 144 MHz column.
    writes.clear();
    type("432");
    EXPECT_EQ(session.bands().currentBandName(), "432");
    EXPECT_EQ(writes, (std::vector<int>{33}));
    // Exit sets the decoder back to 0.
    form.reset();
    app.shutDown();
    EXPECT_EQ(writes, (std::vector<int>{33, 0}));
}

TEST_F(KeyingWindow, CwSetupSheetIsPrintedToAPdfWithoutAPrinter)
{
    if (platform::systemHasPrinter())
        GTEST_SKIP() << "a system printer is set up here";
    const std::string pdf = (folder.path() / "sheet.pdf").string();
    dialogs.inputs.push_back(pdf);
    auto* menuEntry = form->findChild<QAction*>(QStringLiteral("mPrintCwSetup"));
    ASSERT_NE(menuEntry, nullptr);
    ASSERT_TRUE(menuEntry->isEnabled());
    menuEntry->trigger();
    std::string text;
    if (FILE* p = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;)
            text.append(buffer, n);
        pclose(p);
    }
    // pdftotext spaces words by its own measure: blank runs count as one.
    std::string words;
    for (char c : text)
        if (c != ' ' || (!words.empty() && words.back() != ' '))
            words += c;
    text = words;
    EXPECT_NE(text.find("CW Setup for file: test.cnf"), std::string::npos) << text;
    EXPECT_NE(text.find("<F5> message: CQ CQ CQ TEST"), std::string::npos) << text;
}

TEST_F(KeyingWindow, BandChangeSetupChoosesTheBandKeys)
{
    form->findChild<QAction*>(QStringLiteral("mBands"))->trigger();
    auto* window = form->findChild<QWidget*>(QStringLiteral("bandKeysWindow"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    auto* alt = window->findChild<QCheckBox*>(QStringLiteral("Alt"));
    auto* indicator = form->findChild<QAction*>(QStringLiteral("mCtrl"));
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(alt->isEnabled());

    window->findChild<QRadioButton*>(QStringLiteral("mSKey"))->click();
    EXPECT_TRUE(alt->isEnabled());
    EXPECT_EQ(indicator->text(), "Ctrl ABC");
    EXPECT_TRUE(indicator->isVisible());
    alt->click();
    EXPECT_EQ(session.options().specialScheme(), core::SpecialScheme::Alt);
    EXPECT_FALSE(window->findChild<QCheckBox*>(QStringLiteral("Ctrl"))->isChecked());
    EXPECT_EQ(indicator->text(), "Alt 123");
    window->findChild<QCheckBox*>(QStringLiteral("mLastQ"))->setChecked(true);
    window->findChild<QCheckBox*>(QStringLiteral("mLastQ"))->click();
    EXPECT_FALSE(session.options().recallLastQsoOnBandChange());

    // The F-keys mode: F4 is 432 MHz, not a CW message.
    window->findChild<QRadioButton*>(QStringLiteral("mFKey"))->click();
    EXPECT_EQ(session.options().bandKeyMode(), core::BandKeyMode::FKeys);
    EXPECT_EQ(indicator->text(), "");
    EXPECT_FALSE(indicator->isVisible());
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("doneButton")), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    call->setFocus();
    QTest::keyClick(call, Qt::Key_F4);
    EXPECT_EQ(session.bands().currentBandName(), "432");
    EXPECT_FALSE(keying().busy());

    form->findChild<QAction*>(QStringLiteral("mBands"))->trigger();
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("defaultsLabel")), Qt::LeftButton);
    EXPECT_EQ(session.options().bandKeyMode(), core::BandKeyMode::Keyboard);
    EXPECT_FALSE(session.options().recallLastQsoOnBandChange());
    EXPECT_EQ(session.options().specialScheme(), core::SpecialScheme::Ctrl);
    EXPECT_TRUE(window->findChild<QRadioButton*>(QStringLiteral("mKey"))->isChecked());
}

TEST_F(KeyingWindow, CalibrationTimesTheTestWordWithTheTransmitterOff)
{
    keying().config().config().loopCount = 20000;
    keying().configChanged();
    form->keyingPanel()->showCwSetup();
    auto* setup = form->findChild<QWidget*>(QStringLiteral("cwSetupWindow"));
    auto* ok = setup->findChild<QPushButton*>(QStringLiteral("okButton"));
    QSignalSpy ended(&keying(), &keying::KeyingSession::calibrationEnded);
    QTest::mouseClick(setup->findChild<QPushButton*>(QStringLiteral("calibrateButton")), Qt::LeftButton);
    EXPECT_FALSE(ok->isEnabled());
    auto* tx = form->findChild<QWidget*>(QStringLiteral("transmitWindow"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tx->isVisible(); }, 2000));
    EXPECT_EQ(tx->findChild<QLabel*>(QStringLiteral("textLeft"))->text(), "TX Speed calibration @ 30 wpm");
    EXPECT_EQ(tx->findChild<QGroupBox*>(QStringLiteral("transmitFrame"))->title(), "CW Transmit Calibration Routine @ 30 wpm");
    ASSERT_TRUE(ended.wait(15000));
    // The quantum already keys the word in 1.7 s: one pass, the count kept.
    EXPECT_EQ(keying().config().config().loopCount, 20000);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(tx->isVisible());
    EXPECT_TRUE(lines->edges().empty()); // nothing keyed, not even push-to-talk
}

TEST_F(KeyingWindow, SwitchesTheVoiceKeyerAndGuardsTheGpsPort)
{
    auto* cw = form->findChild<QCheckBox*>(QStringLiteral("cwSwitch"));
    auto* dvk = form->findChild<QCheckBox*>(QStringLiteral("dvkSwitch"));
    ASSERT_NE(dvk, nullptr);
    EXPECT_EQ(dvk->text(), "DVK off");

    // The RIGblaster's lines need the CW port: CW comes on, and goes off
    // again 400 ms later with the port left open.
    QTest::mouseClick(cw, Qt::LeftButton);
    ASSERT_FALSE(keying().cwOn());
    session.options().setRigblasterMode(true);
    QTest::mouseClick(dvk, Qt::LeftButton);
    EXPECT_EQ(dvk->text(), "DVK On");
    EXPECT_TRUE(session.options().dvkOn());
    EXPECT_TRUE(keying().cwOn());
    EXPECT_TRUE(keying().values().cwPtt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keying().cwOn(); }, 2000));
    EXPECT_EQ(cw->text(), "CW off");
    EXPECT_EQ(keying().portDevice(), "test"); // still open

    // CW on the GPS's COM number: said once, and CW still comes on.
    session.options().setGpsComPort(1);
    keying().choosePort(1, "6", false);
    dialogs.shown.clear();
    QTest::mouseClick(cw, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Same COM port !");
    EXPECT_EQ(dialogs.shown[0].text, "CW and GPS must be on different COM ports.");
    EXPECT_TRUE(keying().cwOn());
}

// Rig control polls its serial port all the time: CW is not switched on onto
// it, and the operator is told why.
TEST_F(KeyingWindow, CwIsNotSwitchedOnOntoTheRigsPort)
{
    auto* cw = form->findChild<QCheckBox*>(QStringLiteral("cwSwitch"));
    QTest::mouseClick(cw, Qt::LeftButton);
    ASSERT_FALSE(keying().cwOn());
    keying().choosePort(5, "7", false); // a USB adaptor, COM7
    session.options().setRigOn(true);
    session.options().setRigPort(platform::comPortDevice(7));
    dialogs.shown.clear();
    QTest::mouseClick(cw, Qt::LeftButton);
    EXPECT_FALSE(keying().cwOn());
    EXPECT_FALSE(cw->isChecked());
    EXPECT_EQ(cw->text(), "CW off");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " CW port");
    EXPECT_EQ(dialogs.shown[0].text, "The CW port " + platform::comPortDescription(7) + " is the rig's port (" +
                                         platform::comPortDevice(7) +
                                         "). Choose another CW port, or switch rig control off first.");

    // The rig on another port, or reached over the network: CW comes on.
    for (const std::string& rigPort : {platform::comPortDevice(6), std::string("localhost:4532")}) {
        session.options().setRigPort(rigPort);
        dialogs.shown.clear();
        QTest::mouseClick(cw, Qt::LeftButton);
        EXPECT_TRUE(keying().cwOn()) << rigPort;
        EXPECT_TRUE(dialogs.shown.empty()) << rigPort;
        QTest::mouseClick(cw, Qt::LeftButton);
    }
}

namespace {

// The keyer's files are looked after at every start, CW on or off: the
// first start writes the defaults and the pointer file, the next renames
// the old *.cnf file and says so.
TEST(KeyingStart, WithCwOffTheConfigurationIsStillReadAndOldFilesRenamed)
{
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    clock.local = {2024, 6, 8, 14, 5, 9};
    for (int start = 0; start < 2; ++start) {
        app::LoggerApp app{folder.path(), dialogs, clock, store};
        core::CoreSession& session = app.core();
        formats::StationRecord station = formats::defaultStationRecord();
        station.call = "K1ABC";
        session.setStation(station);
        MainForm form(app);
        EXPECT_FALSE(form.keyingPanel()->keying().cwOn());
        if (start == 0) {
            EXPECT_EQ(folder.read("rov_DEFA.ULT"), "\"test.cnf\"\r\n");
            EXPECT_TRUE(folder.exists("test.cnf"));
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            EXPECT_EQ(folder.read("rov_DEFA.ULT"), "test.kyr\r\n");
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].title, " *.cnf renamed to *.kyr");
        }
    }
}

} // namespace
