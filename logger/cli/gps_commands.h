#pragma once
// The GPS side of the command line: what the logger would make of a
// receiver's recorded output.

#include "logger/cli/command_table.h"

namespace zentrel::cli {

// The GPS commands; the file name "-" reads the standard input.
extern const CommandGroup GpsCommands;

} // namespace zentrel::cli
