#include "logger/voice/voice_files.h"

#include "formats/delimited.h"
#include "formats/text_file.h"

#include <cctype>
#include <cstdio>

namespace zentrel::voice {

std::string spokenCall(std::string_view callText)
{
    std::string call = formats::toUpperAscii(callText);
    if (call.size() > 2) {
        const auto slash = call.find('/', 2);
        if (slash != std::string::npos)
            call.resize(slash);
    }
    return call;
}

std::vector<std::string> callPlayList(std::string_view callText, const std::vector<std::string>& syllables)
{
    const std::string call = spokenCall(callText);
    std::vector<std::string> files;
    if (call.empty())
        return files;
    std::size_t next = 0;
    for (const std::string& syllable : syllables) {
        if (!syllable.empty() && call.rfind(formats::toUpperAscii(syllable), 0) == 0) {
            files.push_back(syllable + ".wav");
            next = syllable.size();
            break;
        }
    }
    constexpr std::size_t MostFiles = 15;
    for (; next < call.size() && files.size() < MostFiles; ++next) {
        const auto c = static_cast<unsigned char>(call[next]);
        if (std::isalnum(c))
            files.push_back(std::string(1, static_cast<char>(c)) + ".wav");
    }
    return files;
}

std::vector<std::string> alphabetFiles()
{
    std::vector<std::string> files;
    for (char c = 'A'; c <= 'Z'; ++c)
        files.push_back(std::string(1, c) + ".wav");
    for (char c = '0'; c <= '9'; ++c)
        files.push_back(std::string(1, c) + ".wav");
    return files;
}

std::vector<std::string> readSyllables(const std::filesystem::path& loggingFolder)
{
    std::vector<std::string> syllables;
    auto text = formats::readWholeFile(formats::resolveInFolder(loggingFolder, "syllabls.ini"));
    if (!text)
        return syllables;
    for (std::string& value : formats::readDelimited(text.value())) {
        if (syllables.size() == 101)
            break;
        // A syllable names a file beside the others: no folders, no "..".
        if (value.empty() || value.find_first_of("/\\") != std::string::npos || value == "." || value == "..")
            continue;
        syllables.push_back(std::move(value));
    }
    return syllables;
}

std::string formatHashes(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    return s;
}

std::string formatTwoDigits(long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

} // namespace zentrel::voice
