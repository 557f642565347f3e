#pragma once
// The settings file as the operator reads it: a value found under its tag
// line. Tests check the words the options write, and set up the words a
// file holds, through the tags, as an older copy of the logger would.

#include "logger/core/logger_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zentrel::test {

// The value written under `tag` ("[Use CW]"...).
inline std::string storedUnder(const formats::Settings& settings, std::string_view tag)
{
    const std::vector<std::string> lines = core::LoggerOptions::fileLines(settings);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == tag)
            return lines[i + 1];
    ADD_FAILURE() << "no tag " << tag << " in the settings file";
    return {};
}

// The default settings with these tag and value lines read over them.
inline formats::Settings settingsWith(const std::vector<std::string>& tagAndValueLines)
{
    formats::Settings settings = core::LoggerOptions::defaults();
    core::LoggerOptions::parse(tagAndValueLines, settings);
    return settings;
}

} // namespace zentrel::test
