#pragma once
// The companion programs' work from the command line: the same logic their
// windows run, for scripts and for checking.

#include "logger/cli/command_table.h"

namespace zentrel::cli {

// The companion programs' commands.
extern const CommandGroup CompanionCommands;

} // namespace zentrel::cli
