#pragma once
// The road side of the command line: the route plan as the schedule rovers
// post for fixed stations.

#include "logger/cli/command_table.h"

namespace zentrel::cli {

// The route plan's commands.
extern const CommandGroup RoadCommands;

} // namespace zentrel::cli
