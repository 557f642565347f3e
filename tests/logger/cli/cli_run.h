#pragma once
// Runs the command line in the test process, or the built program through
// the shell, and keeps what it said.

#include "logger/cli/zentrel_cli.h"
#include "tests/support/child_process.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace zentrel::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CliRun zentrel(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int status = cli::run(args, out, err);
    return {status, out.str(), err.str()};
}

// `command` through the shell; its standard output and exit status (the
// error stream is left to the terminal).
inline CliRun shellRun(const std::string& command)
{
    const ShellRun run = runShell(command);
    CliRun r;
    r.status = run.status;
    r.out = run.out;
    return r;
}

} // namespace zentrel::test
