#include "formats/settings_file.h"

#include <algorithm>

#include "formats/field_caps.h"
#include "formats/text_file.h"

namespace zentrel::formats {

void parseSettings(SettingsLayout layout, const std::vector<std::string>& lines, Settings& settings)
{
    std::vector<std::pair<std::string, int>> tags;
    for (const auto& line : layout)
        if (line.key >= 0 && static_cast<std::size_t>(line.key) < settings.values.size())
            tags.emplace_back(toLowerAscii(line.text), line.key);

    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string lower = toLowerAscii(lines[i]);
        const auto tag = std::find_if(tags.begin(), tags.end(), [&](const auto& t) { return t.first == lower; });
        if (tag == tags.end())
            continue;
        settings[tag->second] = lines[i + 1].substr(0, SettingsValueCap);
        ++i; // a value line is never taken for a tag, whatever it holds
    }
}

std::vector<std::string> settingsFileLines(SettingsLayout layout, const Settings& settings)
{
    std::vector<std::string> lines;
    for (const auto& line : layout) {
        lines.emplace_back(line.text);
        if (line.key < 0)
            continue;
        // A line end inside a value would push the rest of it onto a line of
        // its own, where the next read drops it.
        std::string value = settings[line.key];
        std::replace_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        lines.push_back(std::move(value));
    }
    return lines;
}

FileStatus loadSettingsFile(const std::filesystem::path& file, SettingsLayout layout, Settings& settings)
{
    const auto text = readTextLines(file);
    if (!text)
        return FileError{text.error()};
    parseSettings(layout, text.value().lines, settings);
    return {};
}

FileStatus saveSettingsFile(const std::filesystem::path& file, SettingsLayout layout, const Settings& settings)
{
    return replaceAtomically(file, joinCrLf(settingsFileLines(layout, settings)));
}

} // namespace zentrel::formats
