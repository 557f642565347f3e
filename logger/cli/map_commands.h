#pragma once
// The grid maps on the command line: the text map of a log as the logger
// draws it, the band's grid multipliers as GW lists them, and the tracking
// file as GPX.

#include "logger/cli/command_table.h"

namespace zentrel::cli {

// The map commands.
extern const CommandGroup MapCommands;

} // namespace zentrel::cli
