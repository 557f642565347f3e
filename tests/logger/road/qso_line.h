#pragma once
// A QSO line of the log in its columns, for a log written by a test.

#include <string>
#include <string_view>

namespace zentrel::test {

inline std::string qsoLine(std::string_view band, std::string_view call, std::string_view ownGrid, std::string_view grid)
{
    std::string line(80, ' ');
    const auto put = [&line](std::size_t column, std::string_view text) { line.replace(column - 1, text.size(), text); };
    put(1, band);
    put(7, "CW");
    put(11, "06/13/26");
    put(21, "1800");
    put(27, call);
    put(45, ownGrid);
    put(52, "599");
    put(58, grid);
    put(73, "1");
    return line;
}

} // namespace zentrel::test
