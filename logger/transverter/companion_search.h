#pragma once
// Finding a companion program the logger starts from its Options menu.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::transverter {

// Where a companion program is looked for, in order: the logging folder
// (name matched without regard to case), the folder of the running
// program, then every folder of PATH. `places` lists what was looked at,
// for the message when nothing is found.
struct ProgramSearch {
    std::filesystem::path found; // empty when not found
    std::vector<std::string> places;
};
ProgramSearch findProgram(std::string_view name, const std::filesystem::path& loggingFolder,
                          const std::filesystem::path& ownFolder, std::string_view pathVariable);

} // namespace zentrel::transverter
