#pragma once
// A rover's contest log made up for the benchmarks: the size and mix of a
// busy June weekend, so the figures say something about a real full log.

#include "formats/log_line.h"

#include <string>
#include <vector>

namespace zentrel::bench {

inline constexpr const char* BenchContestCode = "02"; // June VHF: points 1, 2, 3, 4 by band
inline constexpr const char* BenchStationCall = "W9ROV/R";

struct GeneratedLog {
    std::vector<std::string> lines; // line 1 the title, line 2 date/call/code, then QSOs
    std::string busiestCall;        // the call worked most often
    std::string lastOwnGrid;        // the grid the rover is in at the end
    std::string bytes() const;      // the file as the logger writes it (CR LF)
};

// `lineCount` lines in all, the same for the same count. Calls follow a
// long tail (a few rovers and big stations worked on every band from every
// grid, many worked once), all 18 bands occur with the low bands busiest,
// the rover moves through six grids, and about one QSO in fifty is a dupe
// logged with zero points.
GeneratedLog generateLog(int lineCount);

// A QSO entry that is a dupe of an earlier line of the busiest call (the
// dupe check walks the most earlier contacts for it).
formats::QsoFields busyDupeEntry(const GeneratedLog& log);
// A QSO entry with a call that is not in the log.
formats::QsoFields newCallEntry(const GeneratedLog& log);

} // namespace zentrel::bench
