#include "platform/program_help.h"

#include "platform/version.h"

#include <filesystem>
#include <ostream>
#include <string>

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

bool enterLoggersFolder(UserStore& store, Dialogs& dialogs, std::string_view program)
{
    const std::filesystem::path folder(store.load(LoggerApplication, LoggerOptionsSection, LoggingFolderKey));
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(folder, ec)) {
        std::filesystem::current_path(folder, ec);
        if (!ec)
            return true;
    }
    dialogs.message(std::string(program) +
                        " works in the logger's logging folder, and there is none yet" +
                        (folder.empty() ? std::string() : " (" + folder.string() + " is not there)") +
                        ".\nStart the Zentrel rover logger from the menu first: it asks for the folder.",
                    " " + std::string(program), Icon::Information);
    return false;
}

} // namespace zentrel::platform
