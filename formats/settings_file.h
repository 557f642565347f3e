#pragma once
// The logger's settings file "ZentrelControl.ini": a header line, a
// bracketed tag line followed by a value line for every key, comments
// starting with "//" and a closing line. Values are kept by index 0..64.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/file_result.h"

namespace zentrel::formats {

inline constexpr int SettingsCount = 68;
// The older file holds the first 56 only; the radio and WSJT-X link keys
// (56 to 62), the GPS source (63, 64) and the grid-line alert (65 to 67)
// came later.
inline constexpr int LegacySettingsCount = 56;

struct Settings {
    std::array<std::string, SettingsCount> values{};
    std::string& operator[](int index) { return values.at(static_cast<std::size_t>(index)); }
    const std::string& operator[](int index) const { return values.at(static_cast<std::size_t>(index)); }
    bool operator==(const Settings&) const = default;
};

// One line of the written file: a tag with the index of its value, or a
// fixed line (header, comment, closing line) with index -1.
struct SettingsLine {
    const char* text;
    int index;
};

// The lines of the file in the order they are written.
const std::vector<SettingsLine>& settingsLayout();

// The values a new file gets.
Settings defaultSettings();

// Applies the tag/value pairs found in `lines` on top of `settings`: every
// line is compared in lower case with the known tags; on a match the next
// line is that key's value. Other lines are skipped; a tag found twice keeps
// its last value; a tag on the last line has no value and changes nothing.
void parseSettings(const std::vector<std::string>& lines, Settings& settings);

// The rules applied when values are read: empty delimiter key is "comma",
// empty or "0" tracking interval is "5", empty speed constant is "1000",
// empty LPT1 address is "&H378", empty master file is "vhf4k.adi", a master
// lookup value that is empty or starts with "use" is "Use Master file".
void applyReadRules(Settings& settings);

// The whole file as lines, in the layout's order.
std::vector<std::string> settingsFileLines(const Settings& settings);

// Reads the file (missing or unreadable: fails, settings untouched) and
// applies parseSettings and applyReadRules.
FileStatus loadSettingsFile(const std::filesystem::path& file, Settings& settings);
FileStatus saveSettingsFile(const std::filesystem::path& file, const Settings& settings);

// The older settings file "zentrel32.ini": up to LegacySettingsCount delimited values in index
// order. Values found replace settings[0..n-1]; returns the count read.
int parseLegacySettings(const std::string& fileText, Settings& settings);

} // namespace zentrel::formats
