#pragma once
// A command whose libraries no other command uses runs from a module of its
// own, lib/zentrel/<file> at or above the program's folder, opened when the
// command runs: every other command starts without those libraries (for
// `wsjtx`, Qt Network with Kerberos, libproxy and their kin).

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::cli {

// The function a command module exports, under this name: runs args[0];
// `usage` is the text to add after a word it does not understand.
inline constexpr const char* CommandModuleEntry = "zentrelRunCommand";
using ModuleCommand = int (*)(const std::vector<std::string>& args, std::string_view usage, std::ostream& out,
                              std::ostream& err);

// Runs args[0] from the module `file`; 2, after saying why, when the module
// cannot be opened.
int runFromModule(const char* file, const std::vector<std::string>& args, std::string_view usage, std::ostream& out,
                  std::ostream& err);

} // namespace zentrel::cli
