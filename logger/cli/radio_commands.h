#pragma once
// The radio side of the command line: what WSJT-X sends us, and (with
// Hamlib) what the rig's dial says, for checking a station set-up from a
// terminal.

#include <ostream>
#include <string>
#include <vector>

namespace zentrel::cli {

extern const char* const RadioUsage;

// Runs `args[0]` when it is a radio command; -1 when it is none.
int runRadioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zentrel::cli
