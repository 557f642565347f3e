#include "logger/voice/voice_keyer.h"

#include "formats/text_file.h"
#include "formats/wave_header.h"
#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/keying/keying_session.h"
#include "logger/voice/voice_files.h"
#include "platform/sound_output.h"
#include "platform/text_codec.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace zentrel::voice {

namespace {

constexpr const char* StoreApp = "zentrellog";
constexpr const char* StoreSection = "DVK";
constexpr const char* StoreStopLine = "Stop line";

QString q(const std::string& text) { return platform::fromCodePage(text); }

} // namespace

VoiceKeyer::VoiceKeyer(core::CoreSession& session, core::EntryLine& entry, keying::KeyingSession& keying,
                       platform::SoundOutput& sound, QObject* parent)
    : QObject(parent), session_(session), entry_(entry), keying_(keying), sound_(&sound),
      syllables_(readSyllables(session.loggingFolder())), ownTimers_(makeQtVoiceTimers()), timers_(ownTimers_.get())
{
    const std::string line = session_.userStore().load(StoreApp, StoreSection, StoreStopLine);
    stopLine_ = line == "CTS" ? platform::StatusLine::Cts
              : line == "DCD" ? platform::StatusLine::Dcd
                              : platform::StatusLine::Dsr;
    makeTimers();
    // D and DO switch the voice keyer; Esc and the other resets stop it.
    // The entry line may outlive this keyer (tests make several).
    QPointer<VoiceKeyer> self(this);
    entry_.commands().registerHandler(core::CallCommand::VoiceWindow, [self](core::CommandInvocation&) {
        if (self)
            self->setDvkOn(!self->dvkOn());
    });
    entry_.stopVoice = [self] { return self && self->stopMessage(); };
    // The keyer's session closes the port, releasing both lines, when the
    // program ends; from then on the lines are gone.
    connect(&keying_, &keying::KeyingSession::dvkSwitched, this, &VoiceKeyer::dvkSwitchedInKeying);
    connect(&keying_, &QObject::destroyed, this, [this] {
        keyingGone_ = true;
        stopMessage();
    });
}

VoiceKeyer::~VoiceKeyer()
{
    if (transmitting_) {
        sound_->stop();
        releaseLines();
    }
}

void VoiceKeyer::setSoundOutput(platform::SoundOutput& sound)
{
    stopMessage();
    sound_ = &sound;
}

void VoiceKeyer::setTimers(VoiceTimers& timers)
{
    stopMessage();
    stopReleaseTimer_->stop();
    timers_ = &timers;
    makeTimers();
}

void VoiceKeyer::makeTimers()
{
    playTimer_ = timers_->timer(false, [this] { fileEnded(); });
    pauseTimer_ = timers_->timer(true, [this] { pauseTick(); });
    stopSenseTimer_ = timers_->timer(true, [this] { senseStop(); });
    stopReleaseTimer_ = timers_->timer(true, [this] { senseRelease(); });
}

// The switch itself belongs to the keying session, which also opens the
// CW port for a RIGblaster; the menu, D/DO and the DVK box all go through it.
bool VoiceKeyer::dvkOn() const { return keying_.dvkOn(); }

void VoiceKeyer::setDvkOn(bool on) { keying_.setDvkOn(on); }

void VoiceKeyer::dvkSwitchedInKeying(bool on)
{
    if (!on)
        stopMessage();
    Q_EMIT dvkSwitched(on);
}

VoiceMode VoiceKeyer::mode() const
{
    return session_.options().rigblasterMode() ? VoiceMode::Rigblaster : VoiceMode::Normal;
}

void VoiceKeyer::setMode(VoiceMode mode)
{
    session_.options().setRigblasterMode(mode == VoiceMode::Rigblaster);
    Q_EMIT settingsChanged();
}

bool VoiceKeyer::ptt() const { return session_.options().dvkPtt(); }

void VoiceKeyer::setPtt(bool on)
{
    session_.options().setDvkPtt(on);
    Q_EMIT settingsChanged();
}

bool VoiceKeyer::repeat() const { return session_.options().dvkRepeat(); }

void VoiceKeyer::setRepeat(bool on)
{
    session_.options().setDvkRepeat(on);
    Q_EMIT settingsChanged();
}

std::string VoiceKeyer::repeatSeconds() const
{
    return session_.options().dvkRepeatSecondsText();
}

void VoiceKeyer::setRepeatSeconds(const std::string& seconds)
{
    session_.options().setDvkRepeatSecondsText(seconds);
    Q_EMIT settingsChanged();
}

bool VoiceKeyer::sendCallMode() const { return session_.options().voiceSendsCall(); }

void VoiceKeyer::setSendCallMode(bool on)
{
    session_.options().setVoiceSendsCall(on);
    Q_EMIT settingsChanged();
}

std::string VoiceKeyer::waveFile(int key) const
{
    return session_.options().dvkWaveFile(key);
}

void VoiceKeyer::setWaveFile(int key, const std::string& file)
{
    if (key < 9 || key > 12)
        return;
    session_.options().setDvkWaveFile(key, file);
    Q_EMIT settingsChanged();
}

void VoiceKeyer::setStopLine(platform::StatusLine line)
{
    stopLine_ = line;
    session_.userStore().save(StoreApp, StoreSection, StoreStopLine,
                              line == platform::StatusLine::Cts   ? "CTS"
                              : line == platform::StatusLine::Dcd ? "DCD"
                                                                  : "DSR");
}

void VoiceKeyer::voiceKey(int key)
{
    if (key < 9 || key > 12)
        return;
    Run run;
    run.key = key;
    run.mode = mode();
    const std::string file = waveFile(key);
    run.files.push_back(file);
    run.message = file;
    run.keyPtt = ptt();
    if (key == 9 && sendCallMode()) {
        const std::string callText = entry_.fields().call;
        const auto calls = callPlayList(callText, syllables_);
        run.files.insert(run.files.begin(), calls.begin(), calls.end());
    }
    if (key == 12) {
        run.repeatLoop = repeat();
        // A printer-port CW flag or no push-to-talk: F12 in DVK Normal mode
        // relies on the transmitter's VOX.
        run.vox = run.mode == VoiceMode::Normal && (session_.options().printerPortCw() || !ptt());
        if (run.vox)
            run.keyPtt = false;
    }
    start(std::move(run));
}

void VoiceKeyer::start(Run run)
{
    if (transmitting_) {
        if (run_.mode == VoiceMode::Normal) {
            // DVK Normal plays its message out; the key takes its turn after.
            pendingKey_ = run.key;
            return;
        }
        // RIGblaster: the new message cuts the old one.
        sound_->stop();
        playTimer_->stop();
        pauseTimer_->stop();
        pausing_ = false;
    }
    run_ = std::move(run);
    cancelFlag_ = false;
    if (!transmitting_) {
        transmitting_ = true;
        Q_EMIT transmittingChanged(true);
    }
    if (run_.keyPtt)
        assertPtt();
    if (run_.mode == VoiceMode::Normal) {
        std::string shown = run_.message;
        if (run_.key == 9 && sendCallMode())
            shown = spokenCall(entry_.fields().call) + " + " + run_.message;
        showDvkWindow(q(shown));
    } else {
        Q_EMIT workedList({});
        Q_EMIT callFocusRequested();
        if (lines() && !stopSenseTimer_->isActive() && !stopReleaseTimer_->isActive())
            stopSenseTimer_->start(StopSensePeriodMs);
    }
    playNext();
}

void VoiceKeyer::showDvkWindow(const QString& shown)
{
    QString frame = QStringLiteral("Digital Voice Transmit");
    if (run_.key == 12 && run_.repeatLoop)
        frame = QStringLiteral("Repeating Digital Voice Transmit     {Space bar} to cancel repeat.");
    const bool test = run_.key == 0;
    QString how = run_.keyPtt ? QStringLiteral("w/PTT") : QStringLiteral("w/VOX");
    if (test)
        how = run_.keyPtt ? QStringLiteral("PTT") : QStringLiteral("VOX");
    Q_EMIT transmitWindow(test ? QStringLiteral("BRISKEN Keyer   DVK") : QStringLiteral("Zentrel   DVK"), frame,
                          shown, how);
}

bool VoiceKeyer::getWaveDelay(const std::string& file, std::string& refusal)
{
    const std::filesystem::path path = formats::resolveInFolder(session_.loggingFolder(), file);
    const auto header = formats::readWaveFile(path);
    if (!header) {
        // A file that is there but not one the sound output can play is
        // named with the reason; a missing one is the caller's business.
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            refusal = header.error() + "\n\nThe message was not sent. Record it again as a PCM wave file "
                                       "(8000 to 192000 Hz, mono or stereo).";
        return false;
    }
    // The header reader refuses files longer than MaxPlaySeconds; the
    // timer takes milliseconds in an int, which that cap keeps far from.
    playTime_ = std::min(header.value().playSeconds(), formats::MaxPlaySeconds);
    return true;
}

void VoiceKeyer::playNext()
{
    while (!run_.files.empty()) {
        const std::string file = run_.files.front();
        run_.files.pop_front();
        std::string refusal;
        if (!getWaveDelay(file, refusal)) {
            if (!refusal.empty()) {
                fail(refusal, voice_text::RefusedTitle);
                return;
            }
            if (run_.skipMissing)
                continue;
            fail(std::string(voice_text::WaveFilesNeeded) + file, voice_text::WaveFilesNeededTitle);
            return;
        }
        if (run_.mode == VoiceMode::Normal && run_.key == 0)
            showDvkWindow(q(file));
        if (run_.mode == VoiceMode::Rigblaster && run_.key == 12) {
            Q_EMIT workedList({QString(), run_.repeatLoop ? QStringLiteral("  Repeating <F12>") : QStringLiteral("  Playing msg:"),
                               QStringLiteral("  ") + q(file), QString(),
                               run_.keyPtt ? QStringLiteral("     w/PTT") : QStringLiteral("     w/VOX"), QString(),
                               QStringLiteral("  Play time: ") + QString::number(playTime_, 'f', 2) + QStringLiteral(" sec.")});
        }
        std::string error;
        if (!sound_->play(formats::resolveInFolder(session_.loggingFolder(), file), error)) {
            fail(error, voice_text::NoSoundTitle);
            return;
        }
        if (run_.mode == VoiceMode::Rigblaster)
            // "0.8 sec.", not ".8 sec.": a lone point is missed at a glance.
            Q_EMIT dvkMessage(QStringLiteral("DVK: ") + QString::number(playTime_, 'f', 1) + QStringLiteral(" sec."));
        playTimer_->start(static_cast<int>(std::llround(playTime_ * 1000.0)));
        return;
    }
    endMessage();
}

void VoiceKeyer::fileEnded()
{
    playTime_ = 0;
    Q_EMIT dvkMessage({});
    if (!run_.files.empty()) {
        playNext();
        return;
    }
    if (run_.repeatLoop && !cancelFlag_) {
        // The receive pause: the transmitter listens until it is over.
        releaseLines();
        pausing_ = true;
        pauseStartedMs_ = timers_->nowMs();
        if (run_.mode == VoiceMode::Normal)
            Q_EMIT transmitWindow(QStringLiteral("Zentrel   DVK"), QString(), QString(), QStringLiteral("RX mode"));
        pauseTimer_->start(PauseTickMs);
        pauseTick();
        return;
    }
    endMessage();
}

void VoiceKeyer::pauseTick()
{
    if (!pausing_)
        return;
    if (cancelFlag_) {
        pausing_ = false;
        pauseTimer_->stop();
        endMessage();
        return;
    }
    const long seconds = session_.options().dvkRepeatSeconds();
    const qint64 elapsed = timers_->nowMs() - pauseStartedMs_;
    if (elapsed >= seconds * 1000) {
        pausing_ = false;
        pauseTimer_->stop();
        Q_EMIT workedList({});
        run_.files.push_back(run_.message);
        if (run_.keyPtt)
            assertPtt();
        if (run_.mode == VoiceMode::Normal)
            showDvkWindow(q(run_.message));
        playNext();
        return;
    }
    if (run_.keyPtt)
        releaseLines();
    const QString remaining = q(formatTwoDigits(seconds - elapsed / 1000));
    if (run_.mode == VoiceMode::Normal)
        Q_EMIT transmitWindow(QStringLiteral("Zentrel   DVK"),
                              QStringLiteral("Pause in Repeating Transmit      restart in ") + remaining +
                                  QStringLiteral(" sec."),
                              q(run_.message), QStringLiteral("RX mode"));
    else
        Q_EMIT workedList({QString(), QStringLiteral("Paused in RX mode."), QString(),
                           QStringLiteral("TX in ") + remaining + QStringLiteral(" seconds.")});
}

void VoiceKeyer::cancelKey()
{
    if (!transmitting_)
        return;
    cancelFlag_ = true;
    if (run_.mode == VoiceMode::Rigblaster)
        stopMessage();
    else if (pausing_)
        pauseTick();
}

bool VoiceKeyer::stopMessage()
{
    if (!transmitting_)
        return false;
    sound_->stop();
    playTimer_->stop();
    pauseTimer_->stop();
    pausing_ = false;
    pendingKey_ = 0;
    playTime_ = 0;
    Q_EMIT dvkMessage({});
    Q_EMIT workedList({});
    endMessage();
    return true;
}

void VoiceKeyer::fail(const std::string& text, const char* title)
{
    // Push-to-talk drops before the box waits for the operator.
    sound_->stop();
    playTimer_->stop();
    pendingKey_ = 0;
    playTime_ = 0;
    releaseLines();
    Q_EMIT dvkMessage({});
    Q_EMIT workedList({});
    endMessage();
    session_.dialogs().message(text, title, platform::Icon::Information);
}

void VoiceKeyer::endMessage()
{
    const bool was = transmitting_;
    transmitting_ = false;
    pausing_ = false;
    pauseTimer_->stop();
    // The footswitch is the microphone's again once the message is over:
    // sensing it now would reset the entry line while the operator talks.
    stopSenseTimer_->stop();
    releaseLines();
    Q_EMIT transmitWindow({}, {}, {}, {});
    Q_EMIT callFocusRequested();
    if (was)
        Q_EMIT transmittingChanged(false);
    if (pendingKey_) {
        const int key = pendingKey_;
        pendingKey_ = 0;
        timers_->later([self = QPointer<VoiceKeyer>(this), key] {
            if (self)
                self->voiceKey(key);
        });
    }
}

platform::KeyLines* VoiceKeyer::lines()
{
    return keyingGone_ ? nullptr : keying_.keyLines();
}

void VoiceKeyer::assertPtt()
{
    if (auto* lines = this->lines())
        lines->setPtt(true);
}

void VoiceKeyer::releaseLines()
{
    // Released whatever the setting says: a line left keyed by anything
    // holds the transmitter.
    if (auto* lines = this->lines(); lines && !keying_.busy())
        lines->releaseAll();
}

void VoiceKeyer::senseStop()
{
    auto* lines = this->lines();
    if (!lines) {
        stopSenseTimer_->stop();
        return;
    }
    if (!lines->statusLine(stopLine_))
        return;
    stopSenseTimer_->stop();
    stopReleaseTimer_->start(StopReleasePeriodMs);
    entry_.clearEntry();
}

void VoiceKeyer::senseRelease()
{
    auto* lines = this->lines();
    if (!lines || !lines->statusLine(stopLine_))
        stopReleaseTimer_->stop();
}

void VoiceKeyer::testKeys(const std::vector<int>& keys)
{
    if (transmitting_ || keys.empty())
        return;
    if (ptt() && !lines()) {
        keying_.setCwOn(true);
        session_.dialogs().message("When using the DVK PTT, you need a\r\nCOM port initialized. CW was activated.\r\n"
                                   "If not using CW, you can turn it off\r\nafter running this test.",
                                   " Initialize a COM port", platform::Icon::Information);
        return;
    }
    Run run;
    run.mode = VoiceMode::Normal;
    run.keyPtt = ptt();
    for (int key : keys)
        run.files.push_back(waveFile(key));
    start(std::move(run));
}

void VoiceKeyer::alphabetTest()
{
    if (transmitting_)
        return;
    const auto answer = session_.dialogs().ask(
        "This will play the 36 alpha-numeric wave files\r\n(if they exist). Do you want to continue ?",
        "Play Alpha-numeric files", platform::Icon::Question, platform::Buttons::YesNo, platform::Answer::No);
    if (answer != platform::Answer::Yes)
        return;
    Run run;
    run.mode = VoiceMode::Normal;
    run.skipMissing = true;
    for (const std::string& file : alphabetFiles())
        run.files.push_back(file);
    start(std::move(run));
}

} // namespace zentrel::voice
