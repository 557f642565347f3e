#pragma once
// Small logs for the dupe and scoring tests, written in the log's columns
// by hand so the tests do not lean on the code they check.

#include <string>
#include <vector>

namespace zentrel::test {

struct Qso {
    std::string band = "144";
    std::string call = "W1AW";
    std::string ownGrid = "FN20";
    std::string grid = "FN31";
    std::string time = "1200";
    std::string date = "06/10/24";
    std::string marker;        // column 65
    std::string points = "1";  // column 73 on
};

// band 1, mode 7, date 11, time 21, call 27, own grid 45, report 52,
// worked grid 58, marker 65, points 73.
inline std::string qsoLine(const Qso& q)
{
    std::string line(72, ' ');
    line.replace(0, q.band.size(), q.band);
    line.replace(6, 2, "CW");
    line.replace(10, q.date.size(), q.date);
    line.replace(20, q.time.size(), q.time);
    line.replace(26, q.call.size(), q.call);
    line.replace(44, q.ownGrid.size(), q.ownGrid);
    line.replace(57, q.grid.size(), q.grid);
    line.replace(64, q.marker.size(), q.marker);
    return line + q.points;
}

inline std::vector<std::string> logOf(const std::vector<Qso>& qsos, const std::string& code = "01")
{
    std::vector<std::string> lines{"2024 ARRL June VHF QSO Party", "06/10/24      K1ROV          " + code};
    for (const Qso& q : qsos)
        lines.push_back(qsoLine(q));
    return lines;
}

} // namespace zentrel::test
