#include "platform/program_help.h"

#include "platform/version.h"

#include <ostream>

namespace zentrel::platform {

bool hasOption(int argc, const char* const* argv, std::string_view option)
{
    for (int i = 1; i < argc; ++i)
        if (argv[i] == option)
            return true;
    return false;
}

int answerHelpOrVersion(int argc, const char* const* argv, std::string_view program, std::string_view help,
                        std::ostream& out)
{
    if (hasOption(argc, argv, "--help") || hasOption(argc, argv, "-h")) {
        out << help;
        return 0;
    }
    if (hasOption(argc, argv, "--version")) {
        out << program << ' ' << VersionText << '\n';
        return 0;
    }
    return -1;
}

} // namespace zentrel::platform
