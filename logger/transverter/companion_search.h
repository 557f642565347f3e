#pragma once
// Finding a companion program the logger starts from its Options menu.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::transverter {

// Where a companion program is looked for, in order: the logging folder
// (name matched without regard to case), the folders beside the running
// program (its own, and the companion's folder when run from the build:
// platform::companionFolders), then every folder of PATH. `places` lists
// what was looked at, for the message when nothing is found. An empty
// logging folder is not looked in.
struct ProgramSearch {
    std::filesystem::path found; // empty when not found
    std::vector<std::string> places;
};
ProgramSearch findProgram(std::string_view name, const std::filesystem::path& loggingFolder,
                          const std::vector<std::filesystem::path>& programFolders, std::string_view pathVariable);

// The same, from the running program's folder and the PATH of its environment.
ProgramSearch findCompanion(std::string_view name, const std::filesystem::path& loggingFolder);

} // namespace zentrel::transverter
