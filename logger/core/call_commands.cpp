#include "logger/core/call_commands.h"

#include <array>

namespace zentrel::core {

namespace {

struct Spelling {
    std::string_view text;
    CallCommand command;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whole-field spellings, matched exactly.
constexpr std::array<Spelling, 32> WholeField = {{
    {"G", CallCommand::GridMap},        {"GM", CallCommand::GridMap},       {"C", CallCommand::CwWindow},
    {"CO", CallCommand::CwWindow},      {"TO", CallCommand::Tracking},      {"MO", CallCommand::RotorOffset},
    {"SF", CallCommand::SaveToMedia},   {"MF", CallCommand::MergeFile},     {"DI", CallCommand::DirectionMode},
    {"BH", CallCommand::DirectionMode}, {"B", CallCommand::DirectionMode},  {"D", CallCommand::VoiceWindow},
    {"DO", CallCommand::VoiceWindow},   {"RS", CallCommand::ReceiveSet},    {"RL", CallCommand::ReceiveLast},
    {"NG", CallCommand::NextGrid},      {"BC", CallCommand::BeaconList},    {"GP", CallCommand::Gps},
    {"EL", CallCommand::LogEditor},     {"ED", CallCommand::LogEditor},     {"SG", CallCommand::GridWindow},
    {"GW", CallCommand::GridWindow},    {"SL", CallCommand::ShowLog},       {"L", CallCommand::LastCall},
    {"CW", CallCommand::ModeCw},        {"PH", CallCommand::ModePhone},     {"LG", CallCommand::LastGrid},
    {"SS", CallCommand::OnScreenSummary}, {"DL", CallCommand::DeleteLastQso}, {"S", CallCommand::RecallCall},
    {"L1", CallCommand::RecallCall},    {"MV", CallCommand::MapView},
}};

// Delimited codes, tried in this order against the end of the field.
constexpr std::array<Spelling, 25> Delimited = {{
    {"G", CallCommand::GridMap},        {"GM", CallCommand::GridMap},       {"C", CallCommand::CwWindow},
    {"CO", CallCommand::CwWindow},      {"D", CallCommand::VoiceWindow},    {"DO", CallCommand::VoiceWindow},
    {"ED", CallCommand::LogEditor},     {"EL", CallCommand::LogEditor},     {"BC", CallCommand::BeaconList},
    {"NG", CallCommand::NextGrid},      {"GW", CallCommand::GridWindow},    {"SG", CallCommand::GridWindow},
    {"B", CallCommand::DirectionMode},  {"BH", CallCommand::DirectionMode}, {"DI", CallCommand::DirectionMode},
    {"MO", CallCommand::RotorOffset},   {"TO", CallCommand::Tracking},      {"GP", CallCommand::Gps},
    {"SL", CallCommand::ShowLog},       {"MF", CallCommand::MergeFile},     {"SF", CallCommand::SaveToMedia},
    {"SS", CallCommand::OnScreenSummary}, {"CW", CallCommand::ModeCw},      {"PH", CallCommand::ModePhone},
    {"MV", CallCommand::MapView},
}};

ParsedCommand whole(CallCommand command, std::string argument = {})
{
    return ParsedCommand{CommandInvocation{command, std::move(argument), {}, false, std::nullopt}, {}};
}

} // namespace

std::string_view callCommandName(CallCommand command)
{
    switch (command) {
    case CallCommand::GridMap: return "GM";
    case CallCommand::CwWindow: return "CO";
    case CallCommand::VoiceWindow: return "DO";
    case CallCommand::LogEditor: return "ED";
    case CallCommand::GridWindow: return "GW";
    case CallCommand::BeaconList: return "BC";
    case CallCommand::NextGrid: return "NG";
    case CallCommand::SetNextGrid: return "NG=";
    case CallCommand::RotorOffset: return "MO";
    case CallCommand::DirectionMode: return "DI";
    case CallCommand::Tracking: return "TO";
    case CallCommand::Gps: return "GP";
    case CallCommand::ShowLog: return "SL";
    case CallCommand::MergeFile: return "MF";
    case CallCommand::SaveToMedia: return "SF";
    case CallCommand::OnScreenSummary: return "SS";
    case CallCommand::ModeCw: return "CW";
    case CallCommand::ModePhone: return "PH";
    case CallCommand::ReceiveSet: return "RS";
    case CallCommand::ReceiveLast: return "RL";
    case CallCommand::CwSpeed: return "S";
    case CallCommand::RecallCall: return "L";
    case CallCommand::LastCall: return "L";
    case CallCommand::LastGrid: return "LG";
    case CallCommand::SetOwnGrid: return "G=";
    case CallCommand::DeleteLastQso: return "DL";
    case CallCommand::Frequency: return "F";
    case CallCommand::MapView: return "MV";
    }
    return {};
}

std::optional<ParsedCommand> parseWholeFieldCommand(std::string_view field)
{
    for (const Spelling& s : WholeField)
        if (field == s.text)
            return whole(s.command, s.command == CallCommand::RecallCall ? "1" : "");
    if (field.size() == 2 && field[0] == 'L' && field[1] >= '2' && field[1] <= '4')
        return whole(CallCommand::RecallCall, std::string(field.substr(1)));
    if (field.size() == 3 && field[0] == 'S' && isDigit(field[1]) && isDigit(field[2]))
        return whole(CallCommand::CwSpeed, std::string(field.substr(1)));
    if (field.starts_with("NG="))
        return whole(CallCommand::SetNextGrid, std::string(field.substr(3)));
    if (field.starts_with("G="))
        return whole(CallCommand::SetOwnGrid, std::string(field.substr(2)));
    return std::nullopt;
}

std::optional<ParsedCommand> parseDelimitedCommand(std::string_view field, char delimiter)
{
    const auto at = field.find(delimiter);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string before(field.substr(0, at));
    for (const Spelling& s : Delimited) {
        if (field.size() < s.text.size() + 1 || !field.ends_with(s.text) ||
            field[field.size() - s.text.size() - 1] != delimiter)
            continue;
        ParsedCommand parsed{CommandInvocation{s.command, {}, before, true, std::nullopt}, before};
        // Tracking takes the whole field away.
        if (s.command == CallCommand::Tracking)
            parsed.fieldAfter.clear();
        return parsed;
    }
    return std::nullopt;
}

bool isFrequencyEntry(std::string_view call)
{
    if (call.size() < 3 || call[0] != 'F')
        return false;
    if (call.size() == 4)
        return isDigit(call[1]) && isDigit(call[2]) && isDigit(call[3]);
    return isDigit(call[1]) && isDigit(call[2]);
}

void CallCommands::registerHandler(CallCommand command, Handler handler)
{
    handlers_[command] = std::move(handler);
}

bool CallCommands::run(CommandInvocation& invocation) const
{
    const auto it = handlers_.find(invocation.command);
    if (it == handlers_.end())
        return false;
    it->second(invocation);
    return true;
}

} // namespace zentrel::core
