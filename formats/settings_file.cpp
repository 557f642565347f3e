#include "formats/settings_file.h"

#include <algorithm>

#include "formats/delimited.h"
#include "formats/field_caps.h"
#include "formats/text_file.h"

namespace zentrel::formats {

const std::vector<SettingsLine>& settingsLayout()
{
    // Older versions of the logger read these tags; the odd spacing and
    // spelling stay as they are so that files move between versions.
    static const std::vector<SettingsLine> layout{
        {"[ Zentrel32 Logger Ini file ]", -1},
        {"[Use CW]", 1},
        {"[Use CW and DVK PTT]", 4},
        {"[CW Repeat]", 5},
        {"[Use DVK]", 3},
        {"[Use DVK PTT]", 4},
        {"[DVK Repeat]", 5},
        {"[DVK repeat time sec]", 6},
        {"[GPS use On or Off]", 26},
        {"[GPS is on COM]", 2},
        {"[F9 DVK wave file]", 7},
        {"[F10 DVK wave file]", 8},
        {"[F11 DVK wave file]", 9},
        {"[F12 DVK wave file]", 10},
        {"[Use the printer]", 11},
        {"[Print blank line top of page]", 12},
        {"[Print second blank line top of page]", 13},
        {"[Log window font]", 14},
        {"[Show log @ Begin-End]", 15},
        {"[Use DVK Callsigns 1=Yes]", 16},
        {"[Burst CW speed ]", 18},
        {"[Com Port used]", 19},
        {"[Last Grid Map]", 21},
        {"[Show bands to be worked 1=Yes]", 22},
        {"//Band changing options, modes, keys", -1},
        {"[Band change options]", 23},
        {"[Recall last QSO with band change]", 24},
        {"[Use Alt or Ctrl + keys]", 25},
        {"[GPS On-Off]", 26},
        {"[Which type grid map last displayed]", 27},
        {"[Using beam heading from GPS]", 28},
        {"[Type of delimited key]", 29},
        {"[Port address]", 30},
        {"[Display last grid activated prompt]", 31},
        {"[QSO accept mode Manual or Auto]", 32},
        {"[Last .rlg log loaded]", 33},
        {"[Dupe after call or grid entry]", 34},
        {"[Sound files type]", 35},
        {"[Write GPS tracking]", 36},
        {"[GPS tracking write interval - min.]", 37},
        {"[CW speed constant]", 38},
        {"[Use band encoder output 0=band encoder off]", 39},
        {"[Use LPT1 for CW 0=don`t use]", 40},
        {"[LPT1 address]", 41},
        {"[Swap the DTR/RTS output pins 0=don`t swap]", 42},
        {"[Use the RIGblaster mode for DVK cancel]", 43},
        {"[Use Master ADIF lookup]", 49},
        {"[Master ADIF lookup file]", 50},
        {"[Grid map font size]", 44},
        {"[NA Grid map font size]", 47},
        {"[Set Printer Font]", 45},
        {"[Back-up to: drive and folder]", 46},
        {"//WinHelp is the default, but may not open", -1},
        {"//in Vista or newer OS - use HTML help format", -1},
        {"[Select WinHelp32 or HTML (.chm) Help]", 48},
        {"[Display distance in km]", 51},
        {"[CW other PortNumber for USB]", 17},
        {"[USB ID tag]", 20},
        {"[GPS USB Virtual COM port]", 52},
        {"[Display clock in minutes or seconds]", 53},
        {"//The radio through Hamlib and the WSJT-X link", -1},
        {"[Rig control On or Off]", 56},
        {"[Hamlib rig model]", 57},
        {"[Rig port or host:port]", 58},
        {"[WSJT-X link On or Off]", 59},
        {"[WSJT-X UDP port]", 60},
        {"[WSJT-X listen address]", 61},
        {"[WSJT-X senders allowed]", 62},
        {"//The GPS sentences from the serial port or from gpsd", -1},
        {"[GPS source serial or gpsd]", 63},
        {"[gpsd host:port]", 64},
        {"//The grid line ahead on the road", -1},
        {"[Grid line alert seconds]", 65},
        {"[Grid line alert sound]", 66},
        {"[Grid line alert banner]", 67},
        {"--- End of file --", -1},
    };
    return layout;
}

Settings defaultSettings()
{
    Settings s;
    s[1] = "no CW";
    s[2] = "GPS COM0";
    s[3] = "no DVK";
    s[4] = "no PTT";
    s[5] = "no Repeat";
    s[6] = "0";
    for (int i = 7; i <= 10; ++i)
        s[i] = "-";
    s[11] = "Printer Off";
    s[12] = "no print1line";
    s[13] = "no print2lines";
    s[14] = "9";
    s[15] = "END";
    s[16] = "0";
    s[17] = "-";
    s[18] = "5";
    s[19] = "1";
    s[20] = "-";
    s[21] = "Band";
    s[22] = "1";
    s[23] = "Keys";
    s[26] = "GPS off";
    s[27] = "4";
    s[28] = "0";
    s[29] = "comma";
    s[31] = "Yes";
    s[32] = "Manual";
    s[35] = "16bit";
    s[36] = "Track Disabled";
    s[37] = "5";
    s[38] = "1000";
    s[39] = "0";
    s[40] = "0";
    s[41] = "&H378";
    s[43] = "DVK Normal";
    s[44] = "8";
    s[45] = "Font12";
    s[46] = "A:\\";
    s[47] = "7.5";
    s[56] = "Rig off";
    s[59] = "WSJT-X off";
    s[60] = "2237";
    s[61] = "127.0.0.1";
    s[62] = "127.0.0.1";
    s[65] = "60";
    s[66] = "Sound ON";
    s[67] = "Banner ON";
    return s;
}

void parseSettings(const std::vector<std::string>& lines, Settings& settings)
{
    const auto& layout = settingsLayout();
    std::vector<std::pair<std::string, int>> tags;
    for (const auto& line : layout)
        if (line.index >= 0)
            tags.emplace_back(toLowerAscii(line.text), line.index);

    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string lower = toLowerAscii(lines[i]);
        const auto tag = std::find_if(tags.begin(), tags.end(), [&](const auto& t) { return t.first == lower; });
        if (tag == tags.end())
            continue;
        settings[tag->second] = lines[i + 1].substr(0, SettingsValueCap);
        ++i; // a value line is never taken for a tag, whatever it holds
    }
}

void applyReadRules(Settings& settings)
{
    if (settings[29].empty())
        settings[29] = "comma";
    if (settings[37].empty() || settings[37] == "0")
        settings[37] = "5";
    if (settings[38].empty())
        settings[38] = "1000";
    if (settings[41].empty())
        settings[41] = "&H378";
    if (settings[50].empty())
        settings[50] = "vhf4k.adi";
    // Nothing listens beyond this machine unless the operator names it.
    if (settings[60].empty())
        settings[60] = "2237";
    if (settings[61].empty())
        settings[61] = "127.0.0.1";
    if (settings[62].empty())
        settings[62] = "127.0.0.1";
    if (settings[65].empty())
        settings[65] = "60";
    if (settings[66].empty())
        settings[66] = "Sound ON";
    if (settings[67].empty())
        settings[67] = "Banner ON";
    if (settings[49].empty() || toLowerAscii(settings[49]).starts_with("use"))
        settings[49] = "Use Master file";
}

std::vector<std::string> settingsFileLines(const Settings& settings)
{
    std::vector<std::string> lines;
    for (const auto& line : settingsLayout()) {
        lines.emplace_back(line.text);
        if (line.index < 0)
            continue;
        // A line end inside a value would push the rest of it onto a line of
        // its own, where the next read drops it.
        std::string value = settings[line.index];
        std::replace_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        lines.push_back(std::move(value));
    }
    return lines;
}

FileStatus loadSettingsFile(const std::filesystem::path& file, Settings& settings)
{
    const auto text = readTextLines(file);
    if (!text)
        return FileError{text.error()};
    parseSettings(text.value().lines, settings);
    applyReadRules(settings);
    return {};
}

FileStatus saveSettingsFile(const std::filesystem::path& file, const Settings& settings)
{
    return replaceAtomically(file, joinCrLf(settingsFileLines(settings)));
}

int parseLegacySettings(const std::string& fileText, Settings& settings)
{
    const auto values = readDelimited(fileText);
    const int count = static_cast<int>(std::min<std::size_t>(values.size(), LegacySettingsCount));
    for (int i = 0; i < count; ++i)
        settings[i] = values[static_cast<std::size_t>(i)].substr(0, SettingsValueCap);
    return count;
}

} // namespace zentrel::formats
