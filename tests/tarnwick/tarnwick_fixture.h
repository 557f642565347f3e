#pragma once
// Cabrillo and master files for the updater's tests.

#include "formats/adif.h"

#include <string>
#include <vector>

namespace zentrel::test {

// A Cabrillo QSO line with the worked call at column 56 and grid at 74.
inline std::string cabrilloQso(const std::string& call, const std::string& grid)
{
    std::string line = "QSO:   144 PH 2026-06-10 2310 K1ABC/R       FN31  ";
    line.resize(55, ' ');
    line += call;
    line.resize(73, ' ');
    return line + grid;
}

// The seven header lines and the QSO lines.
inline std::vector<std::string> cabrilloFile(const std::vector<std::string>& qsos)
{
    std::vector<std::string> lines = {"START-OF-LOG: 3.0", "CONTEST: ARRL-VHF-JUN", "CALLSIGN: K1ABC/R",
                                      "CATEGORY-STATION: ROVER", "CLAIMED-SCORE: 100", "NAME: A", "CLUB:"};
    lines.insert(lines.end(), qsos.begin(), qsos.end());
    lines.emplace_back("END-OF-LOG:");
    return lines;
}

inline std::vector<std::string> masterFile(const std::vector<std::pair<std::string, std::string>>& records)
{
    std::vector<std::string> lines = {"master calls <adif_ver:4>3.00 <eoh>"};
    for (const auto& [call, grid] : records)
        lines.push_back(formats::adif::masterRecord(call, grid));
    return lines;
}

} // namespace zentrel::test
