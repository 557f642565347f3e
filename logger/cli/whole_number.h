#pragma once
// A command-line word read as a whole number in a range: the whole word,
// digits (and a minus sign) only.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zentrel::cli {

inline std::optional<std::int64_t> wholeNumber(std::string_view word, std::int64_t low, std::int64_t high)
{
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || word.empty() || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace zentrel::cli
