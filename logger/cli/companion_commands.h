#pragma once
// The companion programs' work from the command line: the same logic their
// windows run, for scripts and for checking.

#include <ostream>
#include <string>
#include <vector>

namespace zentrel::cli {

// The lines the usage text gives these commands.
extern const char* const CompanionUsage;

// Runs `args[0]` when it is a companion command; -1 when it is none.
int runCompanionCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zentrel::cli
