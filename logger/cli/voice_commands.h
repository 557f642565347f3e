#pragma once
// The voice keyer's side of the command line: what the keyer makes of the
// wave files in a logging folder.

#include <ostream>
#include <string>
#include <vector>

namespace zentrel::cli {

// The lines the usage text gives these commands.
extern const char* const VoiceUsage;

// Runs `args[0]` when it is a voice command; -1 when it is none.
int runVoiceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zentrel::cli
