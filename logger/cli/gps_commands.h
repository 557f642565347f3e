#pragma once
// The GPS side of the command line: what the logger would make of a
// receiver's recorded output.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace zentrel::cli {

// The lines the usage text gives these commands.
extern const char* const GpsUsage;

// Runs `args[0]` when it is a GPS command; -1 when it is none. `in` is read
// for the file name "-".
int runGpsCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace zentrel::cli
