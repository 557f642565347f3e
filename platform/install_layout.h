#pragma once
// Where the suite's programs and shared data are, for a program installed
// (the five programs and zentrel in one bin folder, the data in
// <prefix>/share/zentrel, modules in <prefix>/lib/zentrel) and for one run from the build folder (each
// program in <build>/<its folder>/, the data linked into <build>/share/zentrel).

#include <filesystem>
#include <string_view>
#include <vector>

namespace zentrel::platform {

// The folder of the running program, found from the system (not from the
// current folder, which is the logging folder).
std::filesystem::path runningProgramFolder();

// The build folder holding `programFolder` (the nearest folder above it with
// CMakeCache.txt, at most three up); empty for an installed program.
std::filesystem::path buildFolderOf(const std::filesystem::path& programFolder);

// The shared data folder (map layouts, the demo logging folder, the manual):
// the first "share/zentrel" at or above the program's folder, at most three
// up; empty when there is none.
std::filesystem::path findSharedData(const std::filesystem::path& programFolder);

// A module the programs open when first needed (print_module.h): the
// first lib/zentrel/`file` at or above the program's folder, at most three
// up (<prefix>/lib/zentrel installed, <build>/lib/zentrel in the build);
// empty when there is none.
std::filesystem::path findPrivateModule(std::string_view file, const std::filesystem::path& programFolder);

// The folders a companion program is looked for in beside the running one:
// the program's own folder, then, run from the build, the companion's own
// folder there (<build>/ifdial for IFDIAL, <build>/logger/cli for zentrel).
std::vector<std::filesystem::path> companionFolders(std::string_view companion,
                                                    const std::filesystem::path& programFolder);

} // namespace zentrel::platform
