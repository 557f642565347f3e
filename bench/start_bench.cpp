// zentrel_start_bench: the time from starting the logger to its first window
// painted, and its memory then. Starts `zentrellog` (--program, else the
// one built beside this program) --runs times in a fresh logging folder with
// ZENTREL_QUIT_WHEN_SHOWN set, which makes it print its resident memory
// once the first window is painted and end. Prints one line:
//
//   runs N wall_ms_p50 W wall_ms_min M cpu_ms_p50 C rss_kb_p50 R
//
// Wall time runs from the fork to the program's end, so it includes loading
// the libraries; processor time is the child's user and system time.

#include "bench/bench_folder.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    long rssKb = 0;
    bool ok = false;
};

Run runOnce(const std::string& program, const std::filesystem::path& folder)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        setenv("ZENTREL_QUIT_WHEN_SHOWN", "1", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    const std::size_t at = text.find("shown rss");
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && at != std::string::npos;
    if (run.ok)
        run.rssKb = std::strtol(text.c_str() + at + 9, nullptr, 10);
    return run;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T{} : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 20;
    std::string program =
        (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "logger" / "zentrellog").string();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--program") == 0)
            program = argv[i + 1];
    }
    zentrel::bench::BenchFolder folder;
    std::vector<double> wall, cpu;
    std::vector<long> rss;
    for (int i = 0; i < runs; ++i) {
        const Run run = runOnce(program, folder.path());
        if (!run.ok) {
            std::cerr << program << " did not show its first window (is there a display, or QT_QPA_PLATFORM=offscreen?)\n";
            return 1;
        }
        wall.push_back(run.wallMs);
        cpu.push_back(run.cpuMs);
        rss.push_back(run.rssKb);
    }
    std::printf("runs %d wall_ms_p50 %.1f wall_ms_min %.1f cpu_ms_p50 %.1f rss_kb_p50 %ld\n", runs, median(wall),
                *std::min_element(wall.begin(), wall.end()), median(cpu), median(rss));
    return 0;
}
