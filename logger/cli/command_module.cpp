/*
 * Opens a command's own shared library on first use, keeps it in a table keyed by its path, and
 * passes the arguments and streams to the function it exports. A module that is not found, or that
 * does not yield that function, ends in status 2 with a message.
 */
#include "logger/cli/command_module.h"

#include "platform/install_layout.h"
#include "platform/shared_library.h"

#include <map>
#include <memory>

namespace zentrel::cli {

int runFromModule(const char* file, const std::vector<std::string>& args, std::string_view usage, std::ostream& out,
                  std::ostream& err)
{
    const std::filesystem::path path = platform::findPrivateModule(file, platform::runningProgramFolder());
    if (path.empty()) {
        err << "zentrel " << args[0] << ": its module " << file
            << " was not found (lib/zentrel beside the program's folder); reinstall the package\n";
        return 2;
    }
    // Kept open for the rest of the run, as the libraries behind it expect.
    static std::map<std::string, std::unique_ptr<platform::SharedLibrary>> opened;
    // operator[] adds an empty pointer for a new path, so the library object is made once per
    // path.
    auto& module = opened[path.string()];
    if (!module)
        module = std::make_unique<platform::SharedLibrary>(path.c_str());
    ModuleCommand command = nullptr;
    if (!module->take(CommandModuleEntry, command)) {
        err << "zentrel " << args[0] << ": " << module->error() << '\n';
        return 2;
    }
    return command(args, usage, out, err);
}

} // namespace zentrel::cli
