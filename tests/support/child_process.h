#pragma once
// Runs part of a test in a forked child, so resource limits and signal
// settings it needs (a "full disk" made with RLIMIT_FSIZE) never touch the
// test program itself.

#include <csignal>
#include <cstdint>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zentrel::test {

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
