#pragma once
// The one rule every writing command follows before it writes: a command
// never writes over a file it reads, however the two are named (another
// spelling, "./", a link, a hard link), nor over a log (".rlg"), which only
// the logger and the commands whose work is the log itself may rewrite.

#include <filesystem>
#include <ostream>
#include <string_view>
#include <vector>

namespace zentrel::cli {

// True (and the reason on `err`) when `command` must not write `output`
// because it is one of `inputs` or a log file. The caller then exits 2 and
// writes nothing.
bool refuseOverwrite(std::string_view command, const std::filesystem::path& output,
                     const std::vector<std::filesystem::path>& inputs, std::ostream& err);

// The same, for a command whose work is to rewrite `output` (a log it
// shifts, the master file it updates): only the inputs are guarded.
bool refuseOverwriteOfInput(std::string_view command, const std::filesystem::path& output,
                            const std::vector<std::filesystem::path>& inputs, std::ostream& err);

} // namespace zentrel::cli
