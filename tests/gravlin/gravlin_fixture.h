#pragma once
// Source logs for the compiler's tests: rover, KELVARN and Cabrillo lines.

#include "formats/log_line.h"
#include "formats/text_file.h"

#include <string>
#include <vector>

namespace zentrel::test {

// A rover log QSO line (worked grid at 58, points last).
inline std::string roverQso(const std::string& band, const std::string& call, const std::string& grid,
                            const std::string& points = "1")
{
    formats::QsoFields qso{band, "CW", "06/10/26", "1200", call, "FN20", "599", grid, "", points};
    return formats::buildQsoLine(qso, "01").text;
}

inline std::string roverLog(const std::vector<std::string>& qsos)
{
    std::vector<std::string> lines = {"2026 June VHF", "06/10/26      K1ABC-R        01"};
    lines.insert(lines.end(), qsos.begin(), qsos.end());
    return formats::joinCrLf(lines);
}

// A KELVARN log QSO line: band 1-5, call 27-38, grid from 47, points last.
inline std::string kelvarnQso(const std::string& band, const std::string& call, const std::string& grid)
{
    std::string line = band;
    line.resize(26, ' ');
    line += call;
    line.resize(46, ' ');
    return line + grid + "  1";
}

// A Cabrillo QSO line: frequency 6-10, worked call at 56, grid at 74.
inline std::string cabrilloQsoLine(const std::string& frequency, const std::string& call, const std::string& grid)
{
    std::string line = "QSO: " + frequency;
    line.resize(30, ' ');
    line += "K1ABC";
    line.resize(55, ' ');
    line += call;
    line.resize(73, ' ');
    return line + grid;
}

} // namespace zentrel::test
