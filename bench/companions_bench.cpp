// The companion programs on big inputs: gravlin compiling a log of N lines
// into a new table, and tarnwick updating an N-line master file from a
// Cabrillo log of N QSOs, for N = 5,000, 10,000 and 20,000. The three sizes
// show whether the time grows with the input or with its square.

#include "bench/bench_folder.h"
#include "formats/adif.h"
#include "formats/log_line.h"
#include "formats/text_file.h"
#include "gravlin/gravlin_session.h"
#include "platform/console_dialogs.h"
#include "tarnwick/master_update.h"

#include <benchmark/benchmark.h>

#include <fstream>

#include <random>
#include <sstream>

namespace zentrel::bench {

namespace {

constexpr const char* Bands[] = {"50", "144", "222", "432", "903", "1296", "2304", "3456", "5760", "10368"};

std::string callNumber(int n)
{
    // W0AAA, W0AAB, ...: distinct six-character calls in a fixed order.
    std::string call = "W0AAA";
    call[1] = static_cast<char>('0' + n / (26 * 26 * 26) % 10);
    call[2] = static_cast<char>('A' + n / (26 * 26) % 26);
    call[3] = static_cast<char>('A' + n / 26 % 26);
    call[4] = static_cast<char>('A' + n % 26);
    return call;
}

std::string gridNumber(int n)
{
    std::string grid = "FN00";
    grid[2] = static_cast<char>('0' + n % 10);
    grid[3] = static_cast<char>('0' + n / 10 % 10);
    return grid;
}

// A rover log of `lines` lines: 2,000 stations (the table's size), each
// worked on several bands from several grids over the weekend.
std::string roverLog(int lines)
{
    std::mt19937 rng(62);
    std::uniform_int_distribution<int> station(0, 1999), band(0, 9);
    std::vector<std::string> text = {"2026 June VHF", "06/10/26      W9ROV-R        02"};
    for (int i = 2; i < lines; ++i) {
        const int s = station(rng);
        formats::QsoFields qso{Bands[band(rng)], "CW", "06/10/26", "1200", callNumber(s), "EN52", "599",
                               gridNumber(s), "", "2"};
        text.push_back(formats::buildQsoLine(qso, "02").text);
    }
    return formats::joinCrLf(text);
}

void BM_GravlinCompile(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    BenchFolder folder;
    {
        std::ofstream(folder.path() / "june.rlg", std::ios::binary) << roverLog(lines);
    }
    std::ostringstream quiet;
    platform::ConsoleDialogs dialogs(quiet);
    for (auto _ : state) {
        gravlin::GravlinSession session(folder.path(), dialogs);
        session.startUp();
        if (!session.compile({"june.rlg"}))
            state.SkipWithError("compile failed");
        benchmark::DoNotOptimize(session.table().size());
    }
    state.SetComplexityN(lines);
}
BENCHMARK(BM_GravlinCompile)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A master file of `lines` lines (header and distinct stations) and a
// Cabrillo log of as many QSOs, four in five with stations already in the
// file (kept or replaced by the precision rule) and one in five new, so the
// file ends a little over its size; the limit is not what is measured.
void BM_TarnwickUpdate(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    BenchFolder folder;
    std::vector<std::string> master = {"master calls <adif_ver:4>3.00 <eoh>"};
    for (int i = 1; i < lines; ++i)
        master.push_back(formats::adif::masterRecord(callNumber(i), i % 2 ? gridNumber(i) : gridNumber(i) + "ab"));
    std::vector<std::string> cabrillo = {"START-OF-LOG: 3.0", "CONTEST: ARRL-VHF-JUN", "CALLSIGN: W9ROV/R",
                                         "CATEGORY-STATION: ROVER", "CLAIMED-SCORE: 1", "NAME: A", "CLUB:"};
    std::mt19937 rng(71);
    std::uniform_int_distribution<int> station(1, lines - 1), fifth(0, 4);
    const int qsos = lines;
    for (int i = 0; i < qsos; ++i) {
        const int s = fifth(rng) == 0 ? lines + i : station(rng);
        std::string line = "QSO:   144 CW 2026-06-10 1200 W9ROV/R       EN52  ";
        line.resize(55, ' ');
        line += callNumber(s);
        line.resize(73, ' ');
        cabrillo.push_back(line + gridNumber(s));
    }
    const std::string masterBytes = formats::joinCrLf(master);
    std::ofstream(folder.path() / "w9rov.log", std::ios::binary) << formats::joinCrLf(cabrillo);
    std::size_t result = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(folder.path() / "vhf4k.adi", std::ios::binary | std::ios::trunc) << masterBytes;
        state.ResumeTiming();
        // Both files read, updated and written as updateMasterFile does,
        // without its 20,000-line refusal, which would cut the largest
        // measurement short.
        auto source = formats::readTextLines(folder.path() / "w9rov.log");
        auto target = formats::readTextLines(folder.path() / "vhf4k.adi");
        if (!source || !target) {
            state.SkipWithError("read failed");
            break;
        }
        result = tarnwick::updateMaster(source.value().lines, target.value().lines, {});
        if (auto written = formats::replaceAtomically(folder.path() / "vhf4k.adi", formats::joinCrLf(target.value().lines)); !written)
            state.SkipWithError("write failed");
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(lines);
}
BENCHMARK(BM_TarnwickUpdate)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace zentrel::bench
