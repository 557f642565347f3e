/*
 * Maps a character to the dots and dashes that key it. The builder fills a fixed array once, and
 * lookups then only index into it, so the character code itself is the key.
 */
#include "logger/keying/morse_table.h"

#include <utility>

namespace zentrel::keying {

std::optional<std::string_view> MorseTable::pattern(char c) const
{
    // The cast to unsigned keeps codes above 127 positive, so they fail the upper bound. 'A' is 65
    // and lands at index 33; a tab (9) gives -23 and is refused.
    const int index = static_cast<unsigned char>(c) - 32;
    if (index < 0 || index >= MorseTableSize)
        return std::nullopt;
    // The view points into this table's own string, so the table must outlive it.
    return std::string_view(patterns_[static_cast<std::size_t>(index)]);
}

MorseTable buildMorseTable()
{
    static const std::pair<char, const char*> codes[] = {
        {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},      {'F', "..-."},
        {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},
        {'M', "--"},     {'N', "-."},     {'O', "---"},    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},
        {'S', "..."},    {'T', "-"},      {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},
        {'Y', "-.--"},   {'Z', "--.."},   {'0', "-----"},  {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
        {'4', "....-"},  {'5', "....."},  {'6', "-...."},  {'7', "--..."},  {'8', "---.."},  {'9', "----."},
        {'"', ".-..-."}, {'$', "...-..-"}, {'\'', ".----."}, {'(', "-.--."}, {')', "-.--.-"}, {',', "--..--"},
        // The hyphen keys the same pattern as the equals sign (the break).
        {'-', "-...-"},  {'.', ".-.-.-"}, {'/', "-..-."},  {':', "---..."}, {';', "-.-.-."}, {'=', "-...-"},
        {'?', "..--.."}, {'@', ".--.-."},
    };
    MorseTable table;
    // Characters not listed, such as the space or '%', keep an empty string.
    for (const auto& [c, pattern] : codes)
        table.patterns_[static_cast<std::size_t>(c - 32)] = pattern;
    return table;
}

} // namespace zentrel::keying
