#pragma once
// The radio side of the command line: what WSJT-X sends us, and (with
// Hamlib) what the rig's dial says, for checking a station set-up from a
// terminal.

#include "logger/cli/command_table.h"

namespace zentrel::cli {

// The radio's commands.
extern const CommandGroup RadioCommands;

} // namespace zentrel::cli
