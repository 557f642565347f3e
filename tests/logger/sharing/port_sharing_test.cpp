// One COM number for CW, the voice keyer's push-to-talk and the GPS: what
// the GPS does while the port transmits, and when CW takes its number.
#include "logger/sharing/port_sharing.h"

#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/gps/gps_session.h"
#include "logger/keying/keying_session.h"
#include "logger/voice/voice_keyer.h"
#include "tests/logger/gps/gps_fakes.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/recording_sound.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_tone.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

class PortSharingTest : public ::testing::Test {
protected:
    PortSharingTest()
    {
        test::ensureCoreApplication();
        auto scripted = std::make_unique<test::ScriptedGpsSource>();
        source = scripted.get();
        gps = std::make_unique<gps::GpsSession>(session, entry, std::move(scripted),
                                                std::make_unique<test::RecordingClockSetter>(), &timers);
        folder.write("cq.wav", test::waveTone({8000, 1, 16, 0.15}));
        session.options().setDvkOn(true);
        session.options().setDvkPtt(true);
        voice = std::make_unique<voice::VoiceKeyer>(session, entry, keying, sound);
        voice->setWaveFile(12, "cq.wav");
        sharing = std::make_unique<sharing::PortSharing>(gps->receiver(), gps->tracking(), keying, *voice);
        // CW on once loads the configuration and opens the port (the voice
        // keyer's lines); then COM1 is chosen for CW.
        keying.setCwOn(true);
        keying.setCwOn(false);
        keying.choosePort(1, "6", false);
    }
    // The GPS on COM `number` (the CW port is COM1), switched on.
    void gpsOn(const char* number)
    {
        session.options().setGpsComPort(std::stoi(number));
        gps->receiver().switchOn();
        ASSERT_TRUE(gps->receiver().readings().readChecked);
    }
    bool reading() const { return gps->receiver().readings().readChecked; }

    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    test::ManualTimers timers;
    core::CoreSession session{folder.path(), dialogs, clock, store};
    core::EntryLine entry{session};
    keying::KeyingSession keying{session, entry,
                                 [](std::string&) { return std::make_unique<platform::RecordingKeyLines>(); }};
    test::RecordingSound sound;
    test::ScriptedGpsSource* source = nullptr;
    std::unique_ptr<gps::GpsSession> gps;
    std::unique_ptr<voice::VoiceKeyer> voice;
    std::unique_ptr<sharing::PortSharing> sharing;
};

} // namespace

TEST_F(PortSharingTest, CwTakingTheGpsNumberSwitchesTheGpsOff)
{
    struct Case {
        const char* gpsPort;
        bool stillOn;
    } cases[] = {{"2", true}, {"1", false}};
    for (const auto& c : cases) {
        gpsOn(c.gpsPort);
        keying.choosePort(1, "6", false);
        keying.setCwOn(true);
        EXPECT_EQ(gps->receiver().isOn(), c.stillOn) << c.gpsPort;
        EXPECT_EQ(session.options().gpsOn(), c.stillOn) << c.gpsPort;
        keying.setCwOn(false);
    }
    const auto texts = dialogs.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "CW and GPS must be on different COM ports."), 1);
}

TEST_F(PortSharingTest, ATransmitWindowPausesReadingOnlyOnTheSharedNumber)
{
    gpsOn("2");
    keying.setTransmitActive(true);
    EXPECT_TRUE(reading());
    keying.setTransmitActive(false);

    gpsOn("1");
    keying.setTransmitActive(true);
    EXPECT_FALSE(reading());
    EXPECT_TRUE(gps->receiver().isOn());
    keying.setTransmitActive(false);
    EXPECT_TRUE(reading());

    // GPS off: a transmission does not switch reading back on.
    gps->receiver().switchOff();
    keying.setTransmitActive(true);
    keying.setTransmitActive(false);
    EXPECT_FALSE(reading());
}

TEST_F(PortSharingTest, AVoiceMessagePausesReadingAndHoldsTheTrackingRecord)
{
    folder.write("june.rlg", "ARRL June VHF QSO Party\r\n06/10/26  K1ABC-R  01\r\n");
    session.loadLog("june.rlg");
    gpsOn("1");
    gps->tracking().setEnabled(true);
    const auto track = [this] { return folder.read("june.trk"); };
    const std::string before = track();

    voice->voiceKey(12);
    ASSERT_TRUE(voice->transmitting());
    EXPECT_FALSE(reading());
    // A grid change in the middle of the message writes no record.
    gps->tracking().gridChanged();
    EXPECT_EQ(track(), before);

    ASSERT_TRUE(QTest::qWaitFor([this] { return !voice->transmitting(); }, 3000));
    EXPECT_TRUE(reading());
    gps->tracking().gridChanged();
    EXPECT_GT(track().size(), before.size());
}
