#pragma once
// A settings file in the logger's layout: a header line, for every key a
// bracketed tag line followed by one value line, comment lines starting with
// "//" and a closing line. Which lines there are, in which order, and which
// key each tag names is the caller's: this file only reads and writes them.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "formats/file_result.h"

namespace zentrel::formats {

// The values by key, 0 to size - 1.
struct Settings {
    std::vector<std::string> values;
    std::string& operator[](int key) { return values.at(static_cast<std::size_t>(key)); }
    const std::string& operator[](int key) const { return values.at(static_cast<std::size_t>(key)); }
    bool operator==(const Settings&) const = default;
};

// One line of the written file: a tag followed by the value of `key`, or a
// line of its own (header, comment, closing line) when `key` is negative.
struct SettingsLine {
    const char* text;
    int key;
};
using SettingsLayout = std::span<const SettingsLine>;

// Applies the tag/value pairs found in `lines` on top of `settings`: every
// line is compared in lower case with the layout's tags; on a match the next
// line is that key's value. Other lines are skipped; a tag found twice keeps
// its last value; a tag on the last line has no value and changes nothing.
void parseSettings(SettingsLayout layout, const std::vector<std::string>& lines, Settings& settings);

// The whole file as lines, in the layout's order.
std::vector<std::string> settingsFileLines(SettingsLayout layout, const Settings& settings);

// Reads the file (missing or unreadable: fails, settings untouched) and
// applies parseSettings.
FileStatus loadSettingsFile(const std::filesystem::path& file, SettingsLayout layout, Settings& settings);
FileStatus saveSettingsFile(const std::filesystem::path& file, SettingsLayout layout, const Settings& settings);

} // namespace zentrel::formats
