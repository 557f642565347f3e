// zentrel_cli_score_bench: `zentrel score` on a full log, the whole process
// from fork to exit, beside `cat` of the same file, the least a program
// that reads the log can cost. The log is the benchmarks' generated one
// (2,512 lines: about 2,500 QSOs), written into a scratch folder. The two
// run in turn, --runs (50) times each after three of each to warm the
// caches, their output thrown away. Prints one line:
//
//   runs N cat_ms_p50 C score_ms_p50 S ratio R
//
// where the ratio is score over cat (medians). `--program PATH` times
// another zentrel (else the one built in this build); `--write-log FILE`
// only writes the log, for timing it with another tool:
//
//   hyperfine -N --warmup 3 'cat FILE' 'build/logger/cli/zentrel score FILE'

#include "bench/bench_folder.h"
#include "bench/generated_log.h"
#include "formats/text_file.h"

#include <fcntl.h>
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

// The wall time of one run of `argv`, its output to /dev/null; negative
// when it did not end with status 0.
double runOnce(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 50;
    std::string program = (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "logger" /
                           "cli" / "zentrel")
                              .string();
    std::string writeOnly;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--program") == 0)
            program = argv[i + 1];
        else if (std::strcmp(argv[i], "--write-log") == 0)
            writeOnly = argv[i + 1];
    }
    const std::string bytes = zentrel::bench::generateLog(2512).bytes();
    if (!writeOnly.empty()) {
        if (const auto written = zentrel::formats::replaceAtomically(writeOnly, bytes); !written) {
            std::cerr << writeOnly << ": " << written.error() << '\n';
            return 1;
        }
        return 0;
    }
    zentrel::bench::BenchFolder folder;
    const std::string log = (folder.path() / "june.rlg").string();
    if (const auto written = zentrel::formats::replaceAtomically(log, bytes); !written) {
        std::cerr << log << ": " << written.error() << '\n';
        return 1;
    }
    const std::vector<std::string> cat{"cat", log};
    const std::vector<std::string> score{program, "score", log};
    std::vector<double> catMs, scoreMs;
    for (int i = -3; i < runs; ++i) {
        const double c = runOnce(cat);
        const double s = runOnce(score);
        if (c < 0 || s < 0) {
            std::cerr << (c < 0 ? "cat" : program + " score") << " failed on " << log << '\n';
            return 1;
        }
        if (i >= 0) {
            catMs.push_back(c);
            scoreMs.push_back(s);
        }
    }
    const double c = median(catMs), s = median(scoreMs);
    std::printf("runs %d cat_ms_p50 %.2f score_ms_p50 %.2f ratio %.1f\n", runs, c, s, c > 0 ? s / c : 0.0);
    return 0;
}
