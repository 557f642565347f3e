#pragma once
// The road side of the command line: the route plan as the schedule rovers
// post for fixed stations.

#include <ostream>
#include <string>
#include <vector>

namespace zentrel::cli {

extern const char* const RoadUsage;

// Runs `args[0]` when it is a road command; -1 when it is none.
int runRoadCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zentrel::cli
