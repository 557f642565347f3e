#pragma once
// The rover's route plan: the grids it means to activate, with planned
// arrival (and leaving) times in UTC and the bands it will run there. The
// operator keeps it as a plain text file in the logging folder, one grid a
// line:
//
//     # grid  arrive  leave  bands
//     FN20    1800    1930   50 144 432
//     FN21    2015           144 432
//
// Times are HHMM or HH:MM, UTC, times of day (a plan runs across midnight
// as the clock does); blank lines and lines starting with "#" are notes.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::road {

inline constexpr const char* RoutePlanFileName = "RoutePlan.txt";

struct PlannedGrid {
    std::string grid;               // upper-cased square or 6-character locator (FN20jk)
    int arrive = 0;                 // minutes after 00:00 UTC
    std::optional<int> leave;
    std::vector<std::string> bands; // as the logger names them
    std::size_t line = 0;           // 1-based, in the file
    bool operator==(const PlannedGrid&) const = default;
};

struct PlanFault {
    std::size_t line = 0; // 1-based
    std::string text;     // the line as it stands
    std::string reason;
};

struct RoutePlan {
    std::vector<PlannedGrid> grids;
    std::vector<PlanFault> faults; // the lines left out; every other line is kept
};

RoutePlan readRoutePlan(std::string_view text);
// A missing file is an empty plan; one that cannot be read is one fault.
RoutePlan readRoutePlanFile(const std::filesystem::path& file);

// "18:00"
std::string clockText(int minutes);
// The schedule rovers post for fixed stations, one planned grid a line:
// "FN20  18:00-19:30 UTC  50 144 432".
std::string scheduleText(const RoutePlan& plan);

// Where the rover stands against the plan.
struct PlanStatus {
    std::optional<std::size_t> next; // index into plan.grids
    std::optional<long> minutesAhead; // negative: behind; nothing when it cannot be judged
    std::string text;                 // what the main window shows
};

// `secondOfDay` is now (UTC); `etaSeconds` the time to reach the next
// planned grid at the present speed when the road ahead says so;
// `activated` the squares the log holds QSOs from. In a planned square the
// next stop is the one after it; elsewhere, the first planned square not
// activated yet.
PlanStatus planStatus(const RoutePlan& plan, std::string_view ownGrid, long secondOfDay,
                      std::optional<long> etaSeconds, const std::set<std::string>& activated = {});

} // namespace zentrel::road
