#pragma once
// The Morse patterns the keyer sends, one per character from the space to
// the backslash. Lower-case letters and everything above the backslash have
// no entry: the sender treats them as the start of a prosign.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zentrel::keying {

inline constexpr int MorseTableSize = 61; // character codes 32..92

class MorseTable {
public:
    // The pattern ("." and "-") of character `c`, empty for characters that
    // send nothing; nothing for a code outside the table.
    std::optional<std::string_view> pattern(char c) const;

private:
    friend MorseTable buildMorseTable();
    std::array<std::string, MorseTableSize> patterns_;
};

MorseTable buildMorseTable();

} // namespace zentrel::keying
