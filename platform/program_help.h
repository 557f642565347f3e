#pragma once
// --help and --version of the window programs, answered before any window
// is made, so they work without a display (the man pages are made from them).

#include <iosfwd>
#include <string_view>

namespace zentrel::platform {

// Prints `help` for --help or -h, "PROGRAM vX.Y" for --version; returns the
// exit status then, or -1 when the arguments ask for neither.
int answerHelpOrVersion(int argc, const char* const* argv, std::string_view program, std::string_view help,
                        std::ostream& out);

// Whether `option` is among the arguments.
bool hasOption(int argc, const char* const* argv, std::string_view option);

} // namespace zentrel::platform
