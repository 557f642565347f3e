#pragma once
// The commands typed into the call field, in one table. Most have a whole-
// field form ("C", "CO") and a delimited form typed after a call
// ("K1ABC,C"); both spellings give the same command. Each subsystem
// registers the handlers of its commands; a command nobody handles yet is
// recognised and emptied from the field all the same.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zentrel::core {

enum class CallCommand {
    GridMap,         // G, GM
    CwWindow,        // C, CO
    VoiceWindow,     // D, DO
    LogEditor,       // ED, EL
    GridWindow,      // GW, SG
    BeaconList,      // BC
    NextGrid,        // NG
    SetNextGrid,     // NG=grid
    RotorOffset,     // MO
    DirectionMode,   // B, BH, DI
    Tracking,        // TO
    Gps,             // GP
    ShowLog,         // SL
    MergeFile,       // MF
    SaveToMedia,     // SF
    OnScreenSummary, // SS
    ModeCw,          // CW
    ModePhone,       // PH
    ReceiveSet,      // RS
    ReceiveLast,     // RL
    CwSpeed,         // S and two digits
    RecallCall,      // S, L1 to L4: the call of a QSO counted from the end
    LastCall,        // L
    LastGrid,        // LG
    SetOwnGrid,      // G=grid
    DeleteLastQso,   // DL
    Frequency,       // F and two or three digits
    MapView,         // MV: the graphical grid map
};

// The command's usual spelling ("CO" for C and CO), for messages and tests.
std::string_view callCommandName(CallCommand command);

// What a handler is given.
struct CommandInvocation {
    CallCommand command;
    // The text the command carries: the speed's digits, a grid, the
    // frequency digits, the recall depth (1 to 4).
    std::string argument;
    // The delimited form keeps the call typed before it; empty otherwise.
    std::string call;
    bool delimited = false;
    // A recall handler sets the call the field goes on with, as if typed.
    std::optional<std::string> continueAsCall;
};

// A recognised command: what the field held, read.
struct ParsedCommand {
    CommandInvocation invocation;
    std::string fieldAfter; // what the call field shows once it ran
};

// The whole field as a command: "CO", "S25", "G=FN20", "L2"... The band
// short forms and calls are not commands.
std::optional<ParsedCommand> parseWholeFieldCommand(std::string_view field);

// The delimited form: text, the delimiter and a code at the end of the
// field. A field with the delimiter but no known code gives no command;
// the caller keeps the text before the delimiter as the call.
std::optional<ParsedCommand> parseDelimitedCommand(std::string_view field, char delimiter);

// "F" and two or three digits (or "F" + two digits and more): the dial
// frequencies of the band in use.
bool isFrequencyEntry(std::string_view field);

class CallCommands {
public:
    using Handler = std::function<void(CommandInvocation&)>;
    // A subsystem takes a command; a later registration replaces an earlier one.
    void registerHandler(CallCommand command, Handler handler);
    // Runs the command's handler; false when none is registered.
    bool run(CommandInvocation& invocation) const;

private:
    std::map<CallCommand, Handler> handlers_;
};

} // namespace zentrel::core
