#pragma once
// The voice keyer's side of the command line: what the keyer makes of the
// wave files in a logging folder.

#include "logger/cli/command_table.h"

namespace zentrel::cli {

// The voice keyer's commands.
extern const CommandGroup VoiceCommands;

} // namespace zentrel::cli
