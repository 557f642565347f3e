#include "logger/grid/numeric_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zentrel::grid {

double leadingValue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    double sign = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-')
            sign = -1;
        ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
    }
    // from_chars, not strtod: a program's locale may want a decimal comma.
    double value = 0;
    std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
    return sign * value;
}

std::string oneDecimal(double value)
{
    if (!std::isfinite(value))
        return "0.0";
    // Products like 0.62138 × km are never exact in binary; snap them before
    // rounding so a decimal half rounds up as it reads on paper.
    const double snapped = std::round(value * 1e6) / 1e6;
    const double tenths = std::copysign(std::floor(std::fabs(snapped) * 10 + 0.5), snapped);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10);
    std::string text = buffer;
    if (text == "-0.0")
        text = "0.0";
    return text;
}

} // namespace zentrel::grid
