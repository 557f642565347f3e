#pragma once
// Runs part of a test in a forked child, so resource limits and signal
// settings it needs (a "full disk" made with RLIMIT_FSIZE) never touch the
// test program itself.

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zentrel::test {

// What a shell command printed on its standard output, and its exit status
// (-1 when it could not run or did not exit).
struct ShellRun {
    int status = -1;
    std::string out;
};

// `command` through the shell; its error stream is left to the terminal
// (append " 2>&1" to keep it).
inline ShellRun runShell(const std::string& command)
{
    ShellRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return r;
    char buf[512];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        r.out.append(buf, n);
    const int raw = pclose(p);
    r.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Runs `body` in a child process and gives its exit code; a child killed by
// a signal gives 128 + the signal number, as a shell reports it.
template <typename Body>
int exitCodeOfChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Inside a child: no file may grow past `bytes`, and a write that would gets
// a short count or EFBIG instead of a SIGXFSZ. Even root cannot write past
// it, which makes it a full disk for tests. False when it cannot be set.
inline bool limitFileSize(std::uintmax_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fsize{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return setrlimit(RLIMIT_FSIZE, &fsize) == 0;
}

} // namespace zentrel::test
