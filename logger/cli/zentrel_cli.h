#pragma once
// The zentrel command line: the logger's own logic, run over files from a
// script.

#include <ostream>
#include <string>
#include <vector>

namespace zentrel::cli {

// Runs one command; `args` are the words after the program name. Returns
// the exit status: 0 done, 1 for figures that cover only part of a log
// (too long to load whole), 2 for bad input or a file that cannot be read.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zentrel::cli
