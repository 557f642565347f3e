#pragma once
// The grid maps on the command line: the text map of a log as the logger
// draws it, the band's grid multipliers as GW lists them, and the tracking
// file as GPX.

#include <ostream>
#include <string>
#include <vector>

namespace zentrel::cli {

// The lines the usage text gives these commands.
extern const char* const MapUsage;

// Runs `args[0]` when it is a map command; -1 when it is none.
int runMapCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zentrel::cli
