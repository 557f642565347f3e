#pragma once
// The voice keyer: F9 to F12 play wave files from the logging folder into
// the transmitter, F9 may first spell the worked call from letter files,
// F12 may repeat with a receive pause. Two modes: "DVK Normal" plays each
// message to its end (other voice keys wait their turn), "RIGblaster" lets
// the operator stop it at once with Esc, Space, Enter, another voice key
// or the sound interface's footswitch on a status line of the CW port.
//
// Nothing here blocks: the sound plays in the background and the waits
// are timers following the play time of each file's header, so the window
// keeps painting and push-to-talk drops the moment the speech ends.

#include "logger/voice/voice_timers.h"
#include "platform/key_lines.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zentrel::platform {
class SoundOutput;
}
namespace zentrel::core {
class CoreSession;
class EntryLine;
} // namespace zentrel::core
namespace zentrel::keying {
class KeyingSession;
}

namespace zentrel::voice {

enum class VoiceMode { Normal, Rigblaster };

namespace voice_text {
inline constexpr const char* WaveFilesNeededTitle = " Wave files needed";
inline constexpr const char* WaveFilesNeeded =
    "You have selected {Send Call +} in the DVK\r\nsetup, however you don't have the letter,\r\nnumber or syllabel "
    "files required to send\r\nthe callsign typed in.\r\n\r\nFor example: ";
inline constexpr const char* NoSoundTitle = " DVK: no sound";
inline constexpr const char* RefusedTitle = " DVK: message refused";
} // namespace voice_text

class VoiceKeyer : public QObject {
    Q_OBJECT
public:
    VoiceKeyer(core::CoreSession& session, core::EntryLine& entry, keying::KeyingSession& keying,
               platform::SoundOutput& sound, QObject* parent = nullptr);
    ~VoiceKeyer() override;

    void setSoundOutput(platform::SoundOutput& sound);
    // The waits run on these timers from now on (a message playing stops);
    // they must outlive the keyer.
    void setTimers(VoiceTimers& timers);

    // The switch ("DVK" / "no DVK") and the setup window's settings.
    bool dvkOn() const;
    void setDvkOn(bool on);
    VoiceMode mode() const;
    void setMode(VoiceMode mode);
    bool ptt() const;
    void setPtt(bool on);
    bool repeat() const;
    void setRepeat(bool on);
    // The receive pause between repetitions, as typed ("0", "5"...).
    std::string repeatSeconds() const;
    void setRepeatSeconds(const std::string& seconds);
    // "Send Call +": F9 first spells the worked call.
    bool sendCallMode() const;
    void setSendCallMode(bool on);
    // The file of F9 .. F12 ("-" for none).
    std::string waveFile(int key) const;
    void setWaveFile(int key, const std::string& file);
    // Which input of the CW port is the footswitch (DSR unless the
    // interface wires CTS or DCD).
    platform::StatusLine stopLine() const { return stopLine_; }
    void setStopLine(platform::StatusLine line);

    const std::vector<std::string>& syllables() const { return syllables_; }

    // F9 .. F12 with the voice keyer on.
    void voiceKey(int key);
    // Space or Enter in the transmit window, the setup window or (in
    // RIGblaster mode) the call field: RIGblaster stops at once, DVK Normal
    // stops at the end of the file playing.
    void cancelKey();
    // clearEntry while a message runs (Esc, a stop sensed on the line): the
    // sound is cut and push-to-talk drops now. True when one was running.
    bool stopMessage();
    bool transmitting() const { return transmitting_; }
    // The sound output the messages play through (others borrow it for a
    // short alert while nothing is being sent).
    platform::SoundOutput& soundOutput() { return *sound_; }
    double playTime() const { return playTime_; }

    // The setup window's Test: plays the files of the keys (9 .. 12) in
    // order, as DVK Normal does. The alphabet test asks first.
    void testKeys(const std::vector<int>& keys);
    void alphabetTest();

    // How often the stop line is sensed while a message plays, and while
    // waiting for its release.
    static constexpr int StopSensePeriodMs = 200;
    static constexpr int StopReleasePeriodMs = 100;
    // The receive pause's countdown is painted this often.
    static constexpr int PauseTickMs = 100;

Q_SIGNALS:
    void dvkSwitched(bool on);
    void settingsChanged();
    // The transmit window: shown with its texts, or hidden (empty title).
    void transmitWindow(const QString& title, const QString& frame, const QString& shown, const QString& how);
    // The countdown in place of the IF offset; empty: hidden.
    void dvkMessage(const QString& text);
    // The main window's list during RIGblaster plays and pauses; empty: hidden.
    void workedList(const QStringList& lines);
    void transmittingChanged(bool on);
    void callFocusRequested();

private:
    void dvkSwitchedInKeying(bool on);
    struct Run {
        int key = 0;
        VoiceMode mode = VoiceMode::Normal;
        std::deque<std::string> files; // still to play
        std::string message;           // the key's own file, replayed by the F12 loop
        bool repeatLoop = false;
        bool skipMissing = false;      // the alphabet test passes over missing letters
        bool keyPtt = false;
        bool vox = false;              // F12 in DVK Normal mode without push-to-talk
    };

    void makeTimers();
    void start(Run run);
    void playNext();
    void fileEnded();
    void pauseTick();
    void senseStop();
    void senseRelease();
    void endMessage();
    bool getWaveDelay(const std::string& file, std::string& refusal);
    platform::KeyLines* lines();
    void assertPtt();
    void releaseLines();
    void showDvkWindow(const QString& shown);
    void fail(const std::string& text, const char* title);

    core::CoreSession& session_;
    core::EntryLine& entry_;
    keying::KeyingSession& keying_;
    platform::SoundOutput* sound_;
    std::vector<std::string> syllables_;
    platform::StatusLine stopLine_ = platform::StatusLine::Dsr;

    Run run_;
    bool keyingGone_ = false;
    bool transmitting_ = false;
    bool cancelFlag_ = false;
    bool pausing_ = false;
    int pendingKey_ = 0;        // a voice key pressed during a DVK Normal message
    double playTime_ = 0;       // of the file playing, from its header
    std::unique_ptr<VoiceTimers> ownTimers_;
    VoiceTimers* timers_;
    qint64 pauseStartedMs_ = 0;
    std::unique_ptr<VoiceTimer> playTimer_;        // the end of the file playing
    std::unique_ptr<VoiceTimer> pauseTimer_;       // the receive pause's countdown
    std::unique_ptr<VoiceTimer> stopSenseTimer_;   // sensing the stop line while a message plays
    std::unique_ptr<VoiceTimer> stopReleaseTimer_; // waiting for the stop line's release
};

} // namespace zentrel::voice
