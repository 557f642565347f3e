// The voice keyer in the main window, driven by keys as the operator does,
// and its setup window driven by clicks.
#include "logger/core/core_session.h"
#include "logger/keying/keying_panel.h"
#include "logger/keying/keying_session.h"
#include "logger/app/logger_app.h"
#include "logger/main_form_window.h"
#include "logger/voice/voice_keyer.h"
#include "logger/voice/voice_panel.h"
#include "platform/key_lines.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/settable_voice_timers.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_tone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zentrel;
using zentrel::platform::RecordingKeyLines;

namespace {

class VoiceWindow : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    app::LoggerApp app{folder.path(), dialogs, clock, store};
    core::CoreSession& session = app.core();
    test::RecordingSound sound; // outlives the window that plays on it
    test::SettableVoiceTimers timers; // so do the voice keyer's timers
    std::unique_ptr<MainForm> form;
    RecordingKeyLines* lines = nullptr;
    QLineEdit* call = nullptr;

    void SetUp() override
    {
        clock.local = {2024, 6, 8, 14, 5, 9};
        formats::StationRecord station = formats::defaultStationRecord();
        station.call = "K1ABC";
        session.setStation(station);
        folder.write("cq.wav", test::waveTone({11025, 1, 16, 0.5}));
        folder.write("tu.wav", test::waveTone({11025, 1, 8, 0.3}));
        // The settings file as the operator left it: voice keyer on in
        // RIGblaster mode, push-to-talk, F12 repeating after a 1 s pause.
        folder.write("ZentrelControl.ini", "[ Zentrel32 Logger Ini file ]\r\n[Use DVK]\r\nDVK\r\n"
                                           "[Use DVK PTT]\r\nPTT\r\n[DVK Repeat]\r\nRepeat\r\n"
                                           "[DVK repeat time sec]\r\n1\r\n[F12 DVK wave file]\r\ncq.wav\r\n"
                                           "[Use the RIGblaster mode for DVK cancel]\r\nRIGblaster\r\n");
        form = std::make_unique<MainForm>(app);
        form->show();
        QApplication::setActiveWindow(form.get());
        form->voicePanel()->setSoundOutput(sound);
        keyer().setTimers(timers);
        sound.useClock([this] { return timers.nowMs() * 1000; });
        // The CW port opened once and left open with CW off, as the voice
        // keyer's switch leaves it for push-to-talk.
        auto& keying = form->keyingPanel()->keying();
        keying.setLinesOpener([this](std::string&) {
            auto recording = std::make_unique<RecordingKeyLines>();
            lines = recording.get();
            return recording;
        });
        keying.setCwOn(true);
        keying.setCwOn(false);
        ASSERT_NE(lines, nullptr);
        call = form->findChild<QLineEdit*>(QStringLiteral("CallSign"));
        ASSERT_NE(call, nullptr);
        call->setFocus();
    }
    voice::VoiceKeyer& keyer() { return form->voicePanel()->keyer(); }
};

TEST_F(VoiceWindow, F12RepeatsAfterThePauseAndEscStopsIt)
{
    QTest::keyClicks(call, QStringLiteral("w1aw"));
    const qint64 pressed = timers.nowMs();
    QTest::keyClick(call, Qt::Key_F12);
    ASSERT_TRUE(keyer().transmitting());
    EXPECT_TRUE(lines->pttOn());
    auto* countdown = form->findChild<QLabel*>(QStringLiteral("DVKMessage"));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->text(), "DVK: 0.5 sec.");
    EXPECT_TRUE(countdown->isVisible());
    auto* worked = form->findChild<QListWidget*>(QStringLiteral("Worked"));
    ASSERT_NE(worked, nullptr);
    ASSERT_GE(worked->count(), 7);
    EXPECT_EQ(worked->item(1)->text(), "  Repeating <F12>");
    EXPECT_EQ(worked->item(6)->text(), "  Play time: 0.50 sec.");

    // The receive pause: push-to-talk off, the list counts down.
    timers.advance(800);
    EXPECT_FALSE(lines->pttOn());
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_EQ(worked->item(1)->text(), "Paused in RX mode.");
    EXPECT_TRUE(worked->item(3)->text().startsWith("TX in 0"));

    // The second play starts after the pause.
    ASSERT_TRUE(timers.advanceUntil([&] { return sound.plays.size() >= 2; }, 3000));
    EXPECT_EQ(timers.nowMs() - pressed, 1500); // 0.5 s of sound, 1 s of listening
    EXPECT_TRUE(lines->pttOn());

    QTest::keyClick(call, Qt::Key_Escape);
    EXPECT_FALSE(keyer().transmitting());
    EXPECT_FALSE(lines->pttOn());
    EXPECT_EQ(sound.cuts, 1);
    EXPECT_EQ(call->text(), "w1aw") << "the stop keeps the call being worked";
    EXPECT_FALSE(countdown->isVisible());
    timers.advance(5000);
    EXPECT_EQ(sound.plays.size(), 2u);
    // With nothing playing, Esc resets the entry line as always.
    QTest::keyClick(call, Qt::Key_Escape);
    EXPECT_EQ(call->text(), "");
}

TEST_F(VoiceWindow, SpaceStopsARigblasterMessageAndF10NeverOpensTheMenu)
{
    session.options().setDvkWaveFile(10, "tu.wav");
    QTest::keyClick(call, Qt::Key_F10);
    EXPECT_TRUE(keyer().transmitting());
    EXPECT_EQ(sound.plays, std::vector<std::string>{"tu.wav"});
    EXPECT_TRUE(call->hasFocus());
    QTest::keyClick(call, Qt::Key_Space);
    EXPECT_FALSE(keyer().transmitting());
    EXPECT_FALSE(lines->pttOn());
    EXPECT_EQ(call->text(), "");
    // With the voice keyer off the key is the band keys' again.
    keyer().setDvkOn(false);
    QTest::keyClick(call, Qt::Key_F10);
    EXPECT_FALSE(keyer().transmitting());
    EXPECT_EQ(sound.plays.size(), 1u);
}

TEST_F(VoiceWindow, DvkNormalPlaysInTheTransmitWindowWhichTakesTheCancelKeys)
{
    session.options().setRigblasterMode(false);
    auto* tx = form->findChild<QWidget*>(QStringLiteral("transmitWindow"));
    ASSERT_NE(tx, nullptr);
    auto* frame = tx->findChild<QGroupBox*>(QStringLiteral("transmitFrame"));
    auto* file = tx->findChild<QLabel*>(QStringLiteral("textLeft"));
    auto* what = tx->findChild<QLabel*>(QStringLiteral("sendingCaption"));
    const int speed = form->keyingPanel()->keying().values().cwSpeed;

    QTest::keyClicks(call, QStringLiteral("w1aw"));
    QTest::keyClick(call, Qt::Key_F12);
    ASSERT_TRUE(keyer().transmitting());
    EXPECT_TRUE(tx->isVisible());
    EXPECT_TRUE(call->hasFocus()) << "the window comes up without taking the logging line's keys";
    EXPECT_EQ(tx->windowTitle(), "Zentrel   DVK");
    EXPECT_EQ(frame->title(), "Repeating Digital Voice Transmit     {Space bar} to cancel repeat.");
    EXPECT_EQ(file->text(), "cq.wav");
    EXPECT_EQ(what->text(), "w/PTT");
    EXPECT_TRUE(lines->pttOn());
    // The CW speed keys are not the voice keyer's.
    QTest::keyClick(tx, Qt::Key_Up);
    EXPECT_EQ(form->keyingPanel()->keying().values().cwSpeed, speed);

    // The receive pause counts down in the window; Space there ends the repeat.
    timers.advance(750);
    EXPECT_EQ(what->text(), "RX mode");
    EXPECT_TRUE(frame->title().startsWith("Pause in Repeating Transmit      restart in 0")) << frame->title().toStdString();
    EXPECT_FALSE(lines->pttOn());
    QTest::keyClick(tx, Qt::Key_Space);
    EXPECT_FALSE(keyer().transmitting());
    EXPECT_FALSE(tx->isVisible());
    EXPECT_EQ(sound.plays.size(), 1u);

    // Esc in the window cuts a message while it plays.
    QTest::keyClick(call, Qt::Key_F12);
    ASSERT_TRUE(tx->isVisible());
    EXPECT_EQ(what->text(), "w/PTT");
    QTest::keyClick(tx, Qt::Key_Escape);
    EXPECT_FALSE(keyer().transmitting());
    EXPECT_EQ(sound.cuts, 1);
    EXPECT_FALSE(lines->pttOn());
    EXPECT_FALSE(tx->isVisible());
    EXPECT_EQ(call->text(), "w1aw");
}

TEST_F(VoiceWindow, SetupWindowStoresWhatIsClicked)
{
    form->voicePanel()->showSetup();
    auto* setup = form->findChild<QWidget*>(QStringLiteral("dvkSetupWindow"));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->windowTitle(), " DVK Setup");
    auto* files = setup->findChild<QListWidget*>(QStringLiteral("DVKFile"));
    ASSERT_EQ(files->count(), 2);
    auto* test = setup->findChild<QPushButton*>(QStringLiteral("testButton"));
    EXPECT_FALSE(test->isEnabled());
    auto* f11 = setup->findChild<QLabel*>(QStringLiteral("fileF11"));
    EXPECT_EQ(f11->text(), "-");
    QTest::mouseClick(f11, Qt::LeftButton);
    EXPECT_EQ(f11->text(), "Click filename");
    EXPECT_TRUE(test->isEnabled());
    files->setCurrentRow(1);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(1)).center());
    EXPECT_EQ(f11->text(), "tu.wav");
    EXPECT_EQ(session.options().dvkWaveFile(11), "tu.wav");

    auto* rig = setup->findChild<QCheckBox*>(QStringLiteral("DVKNorm"));
    EXPECT_EQ(rig->text(), "RIGblaster");
    QTest::mouseClick(rig, Qt::LeftButton);
    EXPECT_FALSE(session.options().rigblasterMode());
    EXPECT_EQ(rig->text(), "DVK Normal");
    QTest::mouseClick(setup->findChild<QCheckBox*>(QStringLiteral("pttBox")), Qt::LeftButton);
    EXPECT_FALSE(session.options().dvkPtt());
    QTest::mouseClick(setup->findChild<QCheckBox*>(QStringLiteral("repeatBox")), Qt::LeftButton);
    EXPECT_FALSE(session.options().dvkRepeat());
    auto* alpha = setup->findChild<QPushButton*>(QStringLiteral("alphabetButton"));
    EXPECT_FALSE(alpha->isEnabled());
    QTest::mouseClick(setup->findChild<QRadioButton*>(QStringLiteral("DVKCallSign")), Qt::LeftButton);
    EXPECT_TRUE(session.options().voiceSendsCall());
    EXPECT_TRUE(alpha->isEnabled());
    auto* delay = setup->findChild<QComboBox*>(QStringLiteral("repeatDelay"));
    delay->setCurrentText(QStringLiteral("5"));
    EXPECT_EQ(session.options().dvkRepeatSeconds(), 5);

    // Test plays the marked key's file, DVK Normal style, then unmarks.
    QTest::mouseClick(f11, Qt::LeftButton);
    QTest::mouseClick(test, Qt::LeftButton);
    EXPECT_EQ(sound.plays, std::vector<std::string>{"tu.wav"});
    EXPECT_FALSE(test->isEnabled());
    timers.advance(299); // the 0.3 s file
    EXPECT_TRUE(keyer().transmitting());
    timers.advance(1);
    EXPECT_FALSE(keyer().transmitting());

    QTest::mouseClick(setup->findChild<QLabel*>(QStringLiteral("helpLabel")), Qt::LeftButton);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().title, " Normal and RIGblaster COM control");
    QTest::mouseClick(setup->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    EXPECT_FALSE(setup->isVisible());
}

} // namespace
