#include "formats/digital_modes.h"

#include "formats/log_line.h"
#include "formats/text_file.h"

#include <array>
#include <sstream>
#include <system_error>

namespace zentrel::formats {

namespace {

// A mode or submode name as ADIF writes them: capitals, digits and "-".
bool isModeName(std::string_view text)
{
    if (text.empty() || text.size() > 16)
        return false;
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

} // namespace

std::optional<adif::AdifMode> digitalModeOf(std::string_view programMode)
{
    static constexpr std::array<std::array<std::string_view, 3>, 14> modes = {{
        {"FT8", "FT8", ""},       {"FT4", "MFSK", "FT4"},   {"MSK144", "MSK144", ""}, {"Q65", "MFSK", "Q65"},
        {"JT65", "JT65", ""},     {"JT9", "JT9", ""},       {"JT4", "JT4", ""},       {"FST4", "MFSK", "FST4"},
        {"FST4W", "MFSK", "FST4W"}, {"WSPR", "WSPR", ""},   {"ISCAT", "ISCAT", ""},   {"FSK441", "FSK441", ""},
        {"JT6M", "JT6M", ""},     {"MSK", "MSK144", ""},
    }};
    const std::string upper = toUpperAscii(trimBlanks(programMode));
    for (const auto& [program, mode, submode] : modes)
        if (upper == program)
            return adif::AdifMode{std::string(mode), std::string(submode)};
    return std::nullopt;
}

std::filesystem::path digitalModesPath(const std::filesystem::path& logFile)
{
    std::filesystem::path path = logFile;
    return path.replace_extension(".modes");
}

std::string digitalModeKey(std::string_view qsoLine)
{
    const LogLine line(qsoLine);
    return line.band() + " " + trimBlanks(line.date()) + " " + trimBlanks(line.time()) + " " +
           toUpperAscii(line.call());
}

std::string digitalModeLine(std::string_view qsoLine, const adif::AdifMode& mode)
{
    std::string text = digitalModeKey(qsoLine) + " " + mode.mode;
    if (!mode.submode.empty())
        text += " " + mode.submode;
    return text;
}

const adif::AdifMode* DigitalModes::find(std::string_view qsoLine) const
{
    const auto it = byKey.find(digitalModeKey(qsoLine));
    return it == byKey.end() ? nullptr : &it->second;
}

DigitalModes readDigitalModes(const std::vector<std::string>& lines)
{
    DigitalModes modes;
    for (const std::string& line : lines) {
        if (trimBlanks(line).empty())
            continue;
        std::istringstream fields(line);
        std::string band, date, time, call, mode, submode, extra;
        fields >> band >> date >> time >> call >> mode >> submode >> extra;
        if (mode.empty() || !extra.empty() || !isModeName(mode) || (!submode.empty() && !isModeName(submode))) {
            ++modes.unreadLines;
            continue;
        }
        modes.byKey[band + " " + date + " " + time + " " + toUpperAscii(call)] = adif::AdifMode{mode, submode};
    }
    return modes;
}

FileResult<DigitalModes> loadDigitalModes(const std::filesystem::path& logFile)
{
    const std::filesystem::path path = digitalModesPath(logFile);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return DigitalModes{};
    auto lines = readTextLines(path);
    if (!lines)
        return FileError{lines.error()};
    return readDigitalModes(lines.value().lines);
}

} // namespace zentrel::formats
