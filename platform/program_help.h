#pragma once
// --help and --version of the window programs, answered before any window
// is made, so they work without a display (the man pages are made from them).

#include "platform/dialogs.h"
#include "platform/user_store.h"

#include <iosfwd>
#include <string_view>

namespace zentrel::platform {

// Prints `help` for --help or -h, "PROGRAM vX.Y" for --version; returns the
// exit status then, or -1 when the arguments ask for neither.
int answerHelpOrVersion(int argc, const char* const* argv, std::string_view program, std::string_view help,
                        std::ostream& out);

// The options every companion program takes, for the end of its --help.
inline constexpr std::string_view CompanionOptionsHelp =
    "options:\n"
    "  --from-menu work in the logging folder of the logger's start from the\n"
    "              desktop menu (zentrellog --from-menu)\n"
    "  --help      this text\n"
    "  --version   the version of the suite\n";

// Whether `option` is among the arguments.
bool hasOption(int argc, const char* const* argv, std::string_view option);

// A companion started from the desktop menu (--from-menu) works in the
// logging folder the logger's menu start uses: makes it the current folder.
// False, after saying so, when the logger has not been started from the
// menu yet (or its folder is gone): the program then ends instead of
// writing its files into the home folder.
bool enterLoggersFolder(UserStore& store, Dialogs& dialogs, std::string_view program);

} // namespace zentrel::platform
