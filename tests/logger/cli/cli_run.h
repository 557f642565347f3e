#pragma once
// Runs the command line in the test process, or the built program through
// the shell, and keeps what it said.

#include "logger/cli/zentrel_cli.h"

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
    CliRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return r;
    char buf[256];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        r.out.append(buf, n);
    const int raw = pclose(p);
    r.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

} // namespace zentrel::test
