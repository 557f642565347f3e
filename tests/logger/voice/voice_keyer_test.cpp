// The voice keyer driven as the main window drives it: voice keys, cancel
// keys, the entry line's reset and the footswitch line, with short
// generated tones, a recording sound output, recording key lines and
// timers on a clock the test moves on, so every wait is exact.
#include "logger/voice/voice_keyer.h"

#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/keying/keying_session.h"
#include "logger/voice/voice_files.h"
#include "formats/wave_header.h"
#include "tests/support/core_application.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/settable_voice_timers.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_tone.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zentrel::voice {
namespace {

using platform::RecordingKeyLines;
using platform::StatusLine;

TEST(SendCallPlayList, SyllablesLettersAndTheSlash)
{
    const std::vector<std::string> syllables = {"W", "K1", "KB1", "VE"};
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        // The first syllable in file order that the call begins with.
        {"k1abc", {"K1.wav", "A.wav", "B.wav", "C.wav"}},
        {"KB1XY", {"KB1.wav", "X.wav", "Y.wav"}},
        // "/R" after the third character is not spoken.
        {"W1AW/R", {"W.wav", "1.wav", "A.wav", "W.wav"}},
        {"N2XYZ/R", {"N.wav", "2.wav", "X.wav", "Y.wav", "Z.wav"}},
        // A slash in the first two characters stays, and has no file.
        {"N/2", {"N.wav", "2.wav"}},
        {"", {}},
        // At most 15 files.
        {"AAAAAAAAAAAAAAAAAAAA", std::vector<std::string>(15, "A.wav")},
        // Nothing the call field holds can name a file elsewhere.
        {"../..", {}},
    };
    for (const auto& [call, files] : cases)
        EXPECT_EQ(callPlayList(call, syllables), files) << call;
    EXPECT_EQ(spokenCall("k1abc/r"), "K1ABC");
}

TEST(SendCallPlayList, SyllablesComeFromTheFolderAsTheOperatorWroteThem)
{
    test::TempFolder folder;
    folder.write("SYLLABLS.INI", "\"KB1\",K1\r\nW\r\n\"../etc/passwd\",VE\r\n");
    EXPECT_EQ(readSyllables(folder.path()), (std::vector<std::string>{"KB1", "K1", "W", "VE"}));
    EXPECT_TRUE(readSyllables(folder.path() / "none").empty());
}

TEST(VoiceTexts, CountdownFormats)
{
    EXPECT_EQ(formatHashes(1.00225, 1), "1.0");
    EXPECT_EQ(formatHashes(0.5, 1), ".5");
    EXPECT_EQ(formatHashes(12.345, 2), "12.35");
    EXPECT_EQ(formatTwoDigits(5), "05");
    EXPECT_EQ(formatTwoDigits(120), "120");
}

class VoiceKeyerTest : public ::testing::Test {
protected:
    VoiceKeyerTest() { test::ensureCoreApplication(); }

    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    core::CoreSession session{folder.path(), dialogs, clock, store};
    core::EntryLine entry{session};
    RecordingKeyLines* lines = nullptr;
    keying::KeyingSession keying{session, entry, [this](std::string&) {
                                     auto recording = std::make_unique<RecordingKeyLines>();
                                     lines = recording.get();
                                     return recording;
                                 }};
    test::RecordingSound sound;
    test::SettableVoiceTimers timers;
    std::unique_ptr<VoiceKeyer> keyer;

    void SetUp() override
    {
        sound.useClock([this] { return timers.nowMs() * 1000; });
        keying.setCwOn(true); // opens the port: the voice keyer's lines
        ASSERT_NE(lines, nullptr);
        keying.setCwOn(false);
        auto& options = session.options();
        options.setDvkOn(true);
        options.setDvkPtt(true);
        tone("cq.wav", 0.15);
        tone("tu.wav", 0.1);
        tone("qrz.wav", 0.1);
        keyer = std::make_unique<VoiceKeyer>(session, entry, keying, sound);
        keyer->setTimers(timers);
        keyer->setWaveFile(9, "tu.wav");
        keyer->setWaveFile(10, "qrz.wav");
        keyer->setWaveFile(11, "qrz.wav");
        keyer->setWaveFile(12, "cq.wav");
    }
    void tone(const std::string& name, double seconds) { folder.write(name, test::waveTone({8000, 1, 16, seconds})); }
    // Moves the keyer's time on until the message is over.
    bool waitIdle(int ms = 3000)
    {
        return timers.advanceUntil([this] { return !keyer->transmitting(); }, ms);
    }
    // Moves the keyer's time on until `n` plays have started.
    bool waitPlays(std::size_t n, int ms = 3000)
    {
        return timers.advanceUntil([this, n] { return sound.plays.size() >= n; }, ms);
    }
};

TEST_F(VoiceKeyerTest, PushToTalkHoldsForThePlayTimeAndDrops)
{
    for (VoiceMode mode : {VoiceMode::Normal, VoiceMode::Rigblaster}) {
        keyer->setMode(mode);
        lines->clear();
        keyer->voiceKey(12);
        EXPECT_TRUE(keyer->transmitting());
        EXPECT_TRUE(lines->pttOn());
        EXPECT_NEAR(keyer->playTime(), 0.15, 1e-9);
        // Held to the last millisecond of the file, and not one more.
        timers.advance(149);
        EXPECT_TRUE(lines->pttOn());
        timers.advance(1);
        EXPECT_FALSE(keyer->transmitting());
        EXPECT_FALSE(lines->pttOn());
        EXPECT_FALSE(lines->keyOn());
    }
    EXPECT_EQ(sound.plays, (std::vector<std::string>{"cq.wav", "cq.wav"}));
}

TEST_F(VoiceKeyerTest, SendCallSpellsTheCallBeforeTheMessage)
{
    for (const char* c : {"K", "1", "A", "B", "C", "W", "R"})
        tone(std::string(c) + ".wav", 0.02);
    folder.write("syllabls.ini", "\"KB1\",\"K1\"\r\n");
    keyer = std::make_unique<VoiceKeyer>(session, entry, keying, sound);
    keyer->setTimers(timers);
    keyer->setSendCallMode(true);
    tone("K1.wav", 0.03);
    QSignalSpy window(keyer.get(), &VoiceKeyer::transmitWindow);
    entry.setField(core::EntryField::Call, "K1ABC/R");
    keyer->voiceKey(9);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(sound.plays, (std::vector<std::string>{"K1.wav", "A.wav", "B.wav", "C.wav", "tu.wav"}));
    ASSERT_FALSE(window.isEmpty());
    EXPECT_EQ(window.first().at(0).toString(), "Zentrel   DVK");
    EXPECT_EQ(window.first().at(1).toString(), "Digital Voice Transmit");
    EXPECT_EQ(window.first().at(2).toString(), "K1ABC + tu.wav");
    EXPECT_EQ(window.first().at(3).toString(), "w/PTT");
    // Without "Send Call +" F9 plays its file alone.
    sound.plays.clear();
    keyer->setSendCallMode(false);
    keyer->voiceKey(9);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(sound.plays, std::vector<std::string>{"tu.wav"});
}

TEST_F(VoiceKeyerTest, RepeatWithPauseAndEveryWayToStopIt)
{
    session.options().setDvkRepeat(true);
    session.options().setDvkRepeatSecondsText("1");
    // Long enough for the footswitch to be sensed while it plays.
    tone("cq.wav", 0.6);
    enum class At { FirstPlay, Pause, SecondPlay };
    enum class How { Esc, CancelKey, Footswitch };
    struct Case {
        VoiceMode mode;
        At at;
        How how;
        std::size_t plays;   // plays started in all
        bool stopsAtOnce;    // the sound is cut, not played out
    } cases[] = {
        {VoiceMode::Rigblaster, At::FirstPlay, How::Esc, 1, true},
        {VoiceMode::Rigblaster, At::Pause, How::CancelKey, 1, false},
        {VoiceMode::Rigblaster, At::SecondPlay, How::Footswitch, 2, true},
        {VoiceMode::Rigblaster, At::FirstPlay, How::CancelKey, 1, true},
        // DVK Normal: Space only ends the repeat; the file plays out.
        {VoiceMode::Normal, At::FirstPlay, How::CancelKey, 1, false},
        {VoiceMode::Normal, At::Pause, How::CancelKey, 1, false},
        {VoiceMode::Normal, At::SecondPlay, How::Esc, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " at " << int(c.at) << " how " << int(c.how));
        keyer->setMode(c.mode);
        sound.plays.clear();
        sound.cuts = 0;
        lines->setStatusLine(StatusLine::Dsr, false);
        timers.advance(250); // the release wait of the last footswitch is over
        entry.setField(core::EntryField::Call, "W1AW");
        keyer->voiceKey(12);
        if (c.at == At::Pause) {
            timers.advance(599); // 0.6 s of sound, then listening
            EXPECT_TRUE(lines->pttOn());
            timers.advance(301);
            EXPECT_FALSE(lines->pttOn());
        } else if (c.at == At::SecondPlay) {
            // The sound, the 1 s pause, and the message again.
            timers.advance(1599);
            EXPECT_EQ(sound.plays.size(), 1u);
            timers.advance(1);
            ASSERT_EQ(sound.plays.size(), 2u);
            EXPECT_TRUE(lines->pttOn());
        }
        switch (c.how) {
        case How::Esc:
            entry.clearEntry();
            break;
        case How::CancelKey:
            keyer->cancelKey();
            break;
        case How::Footswitch:
            lines->setStatusLine(StatusLine::Dsr, true);
            break;
        }
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(sound.plays.size(), c.plays);
        EXPECT_EQ(sound.cuts > 0, c.stopsAtOnce);
        EXPECT_FALSE(lines->pttOn());
        // The reset stopped the message and left the call being worked.
        EXPECT_EQ(entry.fields().call, "W1AW");
        timers.advance(5000);
        EXPECT_EQ(sound.plays.size(), c.plays) << "no repetition after the stop";
    }
}

TEST_F(VoiceKeyerTest, RepeatWithoutPauseGoesOnUntilCancelled)
{
    session.options().setDvkRepeat(true);
    session.options().setDvkRepeatSecondsText("0");
    keyer->setMode(VoiceMode::Rigblaster);
    keyer->voiceKey(12);
    // 0.15 s files back to back.
    timers.advance(449);
    EXPECT_EQ(sound.plays.size(), 3u);
    timers.advance(1);
    EXPECT_EQ(sound.plays.size(), 4u);
    keyer->cancelKey();
    EXPECT_FALSE(keyer->transmitting());
    EXPECT_FALSE(lines->pttOn());
}

TEST_F(VoiceKeyerTest, TheFootswitchStopsWithinAStopSensePeriod)
{
    tone("long.wav", 3.0);
    keyer->setWaveFile(10, "long.wav");
    keyer->setMode(VoiceMode::Rigblaster);
    for (StatusLine line : {StatusLine::Dsr, StatusLine::Cts, StatusLine::Dcd}) {
        keyer->setStopLine(line);
        lines->setStatusLine(line, false);
        timers.advance(250);
        keyer->voiceKey(10);
        timers.advance(300);
        ASSERT_TRUE(keyer->transmitting());
        // Another input of the port is not the footswitch.
        const StatusLine other = line == StatusLine::Dsr ? StatusLine::Cts : StatusLine::Dsr;
        lines->setStatusLine(other, true);
        timers.advance(VoiceKeyer::StopSensePeriodMs * 2);
        EXPECT_TRUE(keyer->transmitting());
        lines->setStatusLine(other, false);
        const qint64 pressed = timers.nowMs();
        lines->setStatusLine(line, true);
        ASSERT_TRUE(waitIdle());
        // Within one sensing period, far less than the 3 s file.
        EXPECT_LE(timers.nowMs() - pressed, VoiceKeyer::StopSensePeriodMs);
        EXPECT_FALSE(lines->pttOn());
        EXPECT_EQ(sound.cuts, 1);
        sound.cuts = 0;
    }
    // The choice is kept for the next run.
    VoiceKeyer again(session, entry, keying, sound);
    EXPECT_EQ(again.stopLine(), StatusLine::Dcd);
}

TEST_F(VoiceKeyerTest, DvkNormalPlaysOutAndTheNextVoiceKeyWaits)
{
    keyer->setMode(VoiceMode::Normal);
    lines->setStatusLine(StatusLine::Dsr, true); // no stop sensing in this mode
    keyer->voiceKey(12);
    keyer->voiceKey(10);
    EXPECT_EQ(sound.plays, std::vector<std::string>{"cq.wav"});
    ASSERT_TRUE(waitPlays(2));
    EXPECT_EQ(sound.plays, (std::vector<std::string>{"cq.wav", "qrz.wav"}));
    EXPECT_EQ(sound.cuts, 0);
    ASSERT_TRUE(waitIdle());
    // RIGblaster: the new key cuts the old message.
    keyer->setMode(VoiceMode::Rigblaster);
    lines->setStatusLine(StatusLine::Dsr, false);
    sound.plays.clear();
    keyer->voiceKey(12);
    keyer->voiceKey(11);
    EXPECT_EQ(sound.plays, (std::vector<std::string>{"cq.wav", "qrz.wav"}));
    EXPECT_EQ(sound.cuts, 1);
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(lines->pttOn());
}

TEST_F(VoiceKeyerTest, BadFilesAndNoSoundEndWithOneMessageAndTheLinesReleased)
{
    folder.write("notes.wav", "K1ABC FN42\r\n");
    std::string zeroRate = test::waveTone({8000, 1, 16, 0.1});
    zeroRate.replace(24, 4, std::string(4, '\0')); // sample rate 0
    folder.write("zero.wav", zeroRate);
    // Headers that lie: a rate the audio library divides by, a few bytes
    // that would key the transmitter for minutes, layouts it cannot play.
    const auto withRate = [](std::uint32_t rate) {
        std::string f = test::waveTone({8000, 1, 8, 0.001});
        f.resize(45);
        f.replace(40, 4, std::string("\x01\0\0\0", 4)); // one sample
        for (int i = 0; i < 4; ++i)
            f[static_cast<std::size_t>(24 + i)] = static_cast<char>((rate >> (8 * i)) & 0xFF);
        return f;
    };
    for (const std::uint32_t rate : {1u, 2u, 10u})
        folder.write("rate" + std::to_string(rate) + ".wav", withRate(rate));
    std::string slow = test::waveTone({8000, 1, 8, 1.0});
    slow.replace(24, 4, std::string("\x64\0\0\0", 4)); // 8000 samples at 100 Hz: 80 s
    folder.write("rate100.wav", slow);
    folder.write("long.wav", test::waveTone({8000, 1, 8, formats::MaxPlaySeconds + 1}));
    std::string three = test::waveTone({8000, 1, 16, 0.1});
    three.replace(22, 2, std::string("\x03\0", 2)); // three channels
    three.replace(32, 2, std::string("\x06\0", 2));
    folder.write("three.wav", three);

    dialogs.shown.clear();
    keyer->setWaveFile(11, "missing.wav");
    keyer->voiceKey(11);
    EXPECT_FALSE(keyer->transmitting());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Wave files needed");
    EXPECT_EQ(dialogs.shown[0].text,
              "You have selected {Send Call +} in the DVK\r\nsetup, however you don't have the letter,\r\n"
              "number or syllabel files required to send\r\nthe callsign typed in.\r\n\r\nFor example: missing.wav");

    for (const char* file :
         {"notes.wav", "zero.wav", "rate1.wav", "rate2.wav", "rate10.wav", "rate100.wav", "long.wav", "three.wav"}) {
        dialogs.shown.clear();
        sound.plays.clear();
        keyer->setWaveFile(11, file);
        keyer->voiceKey(11);
        EXPECT_FALSE(keyer->transmitting()) << file;
        EXPECT_FALSE(lines->pttOn()) << file;
        EXPECT_TRUE(sound.plays.empty()) << file; // never reaches the sound output
        ASSERT_EQ(dialogs.shown.size(), 1u) << file;
        EXPECT_EQ(dialogs.shown[0].title, " DVK: message refused");
        EXPECT_NE(dialogs.shown[0].text.find(file), std::string::npos) << dialogs.shown[0].text;
    }
    dialogs.shown.clear();
    sound.failWith = "No sound output was found: the sound card or the audio server is missing.";
    keyer->voiceKey(12);
    EXPECT_FALSE(keyer->transmitting());
    EXPECT_FALSE(lines->pttOn());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, sound.failWith);
    // Logging goes on: the reset clears the entry line as usual.
    entry.setField(core::EntryField::Call, "K1ABC");
    entry.clearEntry();
    EXPECT_EQ(entry.fields().call, "");
}

TEST_F(VoiceKeyerTest, AlphabetTestAsksThenPlaysTheFilesThatExistInOrder)
{
    for (const char* c : {"Z", "A", "0", "M", "9"})
        tone(std::string(c) + ".wav", 0.01);
    dialogs.answers = {platform::Answer::No};
    keyer->alphabetTest();
    EXPECT_TRUE(sound.plays.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Play Alpha-numeric files");
    EXPECT_EQ(dialogs.shown[0].text,
              "This will play the 36 alpha-numeric wave files\r\n(if they exist). Do you want to continue ?");
    dialogs.answers = {platform::Answer::Yes};
    keyer->alphabetTest();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(sound.plays, (std::vector<std::string>{"A.wav", "M.wav", "Z.wav", "0.wav", "9.wav"}));
    EXPECT_EQ(dialogs.shown.size(), 2u) << "missing letters pass silently";
}

TEST_F(VoiceKeyerTest, TheCallFieldCommandSwitchesTheVoiceKeyer)
{
    entry.setField(core::EntryField::Call, "DO");
    entry.callKey();
    EXPECT_FALSE(keyer->dvkOn());
    EXPECT_FALSE(session.options().dvkOn());
    entry.setField(core::EntryField::Call, "D");
    entry.callKey();
    EXPECT_TRUE(keyer->dvkOn());
}

TEST_F(VoiceKeyerTest, TestWithPushToTalkAndNoPortOpensTheCwPortFirst)
{
    // A keying session whose port cannot open: the test asks for a port.
    keying::KeyingSession closed{session, entry, [](std::string& error) {
                                     error = "no port";
                                     return std::unique_ptr<RecordingKeyLines>();
                                 }};
    VoiceKeyer noPort(session, entry, closed, sound);
    noPort.testKeys({12});
    EXPECT_TRUE(sound.plays.empty());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().title, " Initialize a COM port");
    EXPECT_TRUE(closed.cwOn());
    // With the port open the marked keys play in order, as DVK Normal.
    keyer->setMode(VoiceMode::Rigblaster);
    QSignalSpy window(keyer.get(), &VoiceKeyer::transmitWindow);
    keyer->testKeys({10});
    EXPECT_TRUE(lines->pttOn());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(sound.plays, std::vector<std::string>{"qrz.wav"});
    ASSERT_FALSE(window.isEmpty());
    EXPECT_EQ(window.first().at(0).toString(), "BRISKEN Keyer   DVK");
    EXPECT_FALSE(lines->pttOn());
}

} // namespace
} // namespace zentrel::voice
