#include "logger/cli/road_commands.h"

#include "logger/road/route_plan.h"

#include <filesystem>

namespace zentrel::cli {

namespace {

constexpr std::string_view RouteUsage =
    "  route PLAN       the route plan PLAN (e.g. RoutePlan.txt) as the schedule to\n"
    "                   post: one line \"GRID  HH:MM-HH:MM UTC  BANDS\" per planned\n"
    "                   grid; a line that is wrong goes to standard error with its\n"
    "                   number (exit 1), the others are printed all the same\n";

int routeSchedule(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2) {
        err << "zentrel route: give one route plan file\n";
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(args[1], ec)) {
        err << "zentrel route: cannot read \"" << args[1] << "\"\n";
        return 2;
    }
    const road::RoutePlan plan = road::readRoutePlanFile(args[1]);
    out << road::scheduleText(plan);
    for (const auto& fault : plan.faults) {
        err << "zentrel route: " << args[1];
        if (fault.line > 0)
            err << " line " << fault.line << ": \"" << fault.text << "\"";
        err << ": " << fault.reason << "\n";
    }
    return plan.faults.empty() ? 0 : 1;
}

constexpr Command Commands[] = {
    {"route", RouteUsage, routeSchedule},
};

} // namespace

const CommandGroup RoadCommands{"the route plan", Commands};

} // namespace zentrel::cli
