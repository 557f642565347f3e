#pragma once
// What the keyer sends, as pure steps: the window thread never waits on
// these. A `MessageRun` turns one message (a function key's text, the
// repeating <F5> call, the beacon, the test transmission, or a prepared
// text) into key-down/key-up durations one character at a time, and reads
// the operator's cancel and speed change only at those character
// boundaries. The keying thread plays the steps; the command line prints
// them.

#include "logger/keying/key_timing.h"
#include "logger/keying/morse_table.h"
#include "logger/keying/type_ahead.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentrel::keying {

// The message texts and the repeat and beacon options of the CW
// configuration, with the station call for the test transmission.
struct CwMessages {
    std::array<std::string, 7> text; // <F1> .. <F7>
    bool repeatF5 = false;           // RepeatF5
    int repeatDelay = 0;             // RepeatDelay, seconds of listening between repetitions
    bool beaconMode = false;         // BeaconMode
    int beaconKeyDown = 0;           // BeaconKeyDown, seconds of carrier after each identification
    std::string stationCall;         // station record field 1

    const std::string& message(int key) const { return text.at(static_cast<std::size_t>(key - 1)); }
};

// One key state held for `count` loop counts.
struct KeySegment {
    bool down = false;
    std::int64_t count = 0;
    bool operator==(const KeySegment&) const = default;
};

enum class PauseKind {
    Repeat,       // RepeatPause: both lines released, listening for a reply
    BeaconCarrier // BeaconKeyDownPeriod: the key line held down
};

struct SendStep {
    // Idle: keyboard CW has sent everything typed so far and waits for more.
    enum class Kind { Keys, Pause, Idle, Done, Failed };
    Kind kind = Kind::Done;
    std::vector<KeySegment> keys; // Keys: one character (or its gap)
    bool assertPtt = false;       // raise push-to-talk before these keys
    PauseKind pause = PauseKind::Repeat;
    int seconds = 0;                   // Pause
    std::optional<std::string> textLeft; // the text not yet sent, when it changed
    std::optional<std::string> sendingCaption; // what is being sent, when it changed
    bool cancelled = false;            // Done: ended by the operator
    std::string error;                 // Failed: what went wrong, for the operator
};

// What the operator did since the last step.
struct SendControls {
    bool cancel = false;
    std::optional<std::int16_t> newSpeed; // Up/Down arrow: the new CwSpeed
};

class MessageRun {
public:
    // `tag` is "<F1>" .. "<F7>", "Test", or anything else for `prepared`
    // sent once (keyboard CW, a prepared <F1>). For "<F1>" a non-empty
    // `prepared` text (call and grid filled in) takes the place of the
    // stored message. With `typeAhead` (keyboard CW) the text comes from
    // the operator's typing as it goes, and the run lasts until it is
    // cancelled or the end marker is reached.
    MessageRun(KeyingValues& values, const MorseTable& table, const CwMessages& messages, std::string tag,
               std::string prepared = {}, TypeAhead* typeAhead = nullptr);

    SendStep next(const SendControls& controls);

    const std::string& sendTag() const { return tag_; }
    bool burstActive() const { return burstActive_; }

private:
    enum class Phase { Start, Text, AfterText, AfterPause, Finished };
    SendStep startMessage();
    SendStep beginText(std::string buffer, std::string sendingCaption);
    SendStep textStep(const SendControls& controls);
    SendStep keyboardStep(const SendControls& controls);
    void startRepetition();
    SendStep failed(std::string error);
    // One character of the buffer (SendCharacter); consumes it.
    std::optional<std::string> sendCharacter(std::vector<KeySegment>& keys);
    bool computeTiming();
    std::string overflowText() const;

    KeyingValues& values_;
    const MorseTable& table_;
    const CwMessages& messages_;
    std::string tag_;
    std::string prepared_;
    TypeAhead* typeAhead_ = nullptr;
    // Keyboard CW keys whole loop counts of t.
    UnitRounding rounding_ = UnitRounding::Nearest;
    Phase phase_ = Phase::Start;
    std::string buffer_;
    KeyTiming timing_;
    bool burstActive_ = false;
    std::int16_t rememberedSpeed_ = 0;
    bool repeating_ = false;    // <F5> with RepeatF5, or the beacon
    bool pttPending_ = false; // assert push-to-talk with the first keys
    SendControls startControls_;
    std::optional<std::string> sendingCaption_;
};

// The whole schedule of a text sent once as a message at `values.normalSpeed`,
// key-up waits merged (the command line's view). An error text when the
// send would fail.
struct Schedule {
    std::vector<KeySegment> segments;
    std::string error;
};
Schedule scheduleOf(const std::string& text, KeyingValues values, const MorseTable& table);

} // namespace zentrel::keying
