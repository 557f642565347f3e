#pragma once
// The zentrel commands as one table: each command's name, its entry in the
// usage texts and the function that runs it. The dispatcher, the full help,
// its index and `zentrel COMMAND --help` all read the same rows, so a
// command listed is a command that runs, and the other way round.

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::cli {

// Runs the command: `args` are the words after the program name (args[0]
// is the command's name). Returns the exit status.
using CommandHandler = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct Command {
    std::string_view name;
    // Its entry in the help: the usage line at two spaces, then the
    // description indented under it, each line ending in "\n".
    std::string_view usage;
    CommandHandler run;
};

// The commands of one kind of work, under their heading in the full help.
struct CommandGroup {
    std::string_view title;
    std::span<const Command> commands;
};

// The entries of a group's commands, one after the other, as the full help
// shows them under its heading.
std::string groupUsage(const CommandGroup& group);

} // namespace zentrel::cli
