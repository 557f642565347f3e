#pragma once
// Who to work again from a new own grid: every station worked from an
// earlier grid on a band not yet worked from this one, and the good-calls
// file's stations not worked at all, nearest first.

#include "formats/good_calls_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace zentrel::road {

struct WorkAgainStation {
    std::string call;
    std::string grid;               // the station's grid as last logged (or the good-calls grid)
    std::vector<std::string> bands; // to work from here, in band order
    bool fromGoodCalls = false;     // not in the log: a station of earlier contests
    int km = -1;                    // from the own grid; -1 when its grid gives no position
    int heading = 0;                // degrees

    bool operator==(const WorkAgainStation&) const = default;
};

// `logLines` as the log book keeps them (QSOs from the third line on);
// grids are compared by their square (the first four characters).
std::vector<WorkAgainStation> workAgainList(const std::vector<std::string>& logLines, std::string_view ownGrid,
                                            const std::vector<formats::GoodCallsRecord>& goodCalls);

// One line of the list as the panel shows it:
// "W1XYZ      FN42   144 432     213 km  hdg  47".
std::string workAgainLine(const WorkAgainStation& station, bool kilometres);

} // namespace zentrel::road
