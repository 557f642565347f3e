// Loading a full log, as the logger does when the operator clicks it or at
// start-up: read, torn-line check, legacy band names, counters, then the
// totals band.

#include "bench/bench_folder.h"
#include "bench/generated_log.h"
#include "formats/text_file.h"
#include "logger/core/log_book.h"
#include "logger/core/scoring.h"
#include "platform/console_dialogs.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace zentrel::bench {

namespace {

void BM_LoadFullLog(benchmark::State& state)
{
    const GeneratedLog log = generateLog(2512);
    BenchFolder folder;
    if (const auto written = formats::replaceAtomically(folder.path() / "june.rlg", log.bytes()); !written) {
        state.SkipWithError(written.error().c_str());
        return;
    }
    std::ostringstream discard;
    platform::ConsoleDialogs dialogs(discard);
    core::LogBook book(folder.path(), dialogs);
    for (auto _ : state) {
        const core::LogBook::LoadResult loaded = book.loadFile("june.rlg", true);
        if (loaded.outcome != core::LogBook::LoadResult::Outcome::Loaded || book.lineCount() != 2512) {
            state.SkipWithError("the log did not load whole");
            break;
        }
        const core::Totals totals = core::computeTotals(book.lines(), book.contestCode());
        benchmark::DoNotOptimize(totals.score);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(log.bytes().size()));
}

} // namespace

BENCHMARK(BM_LoadFullLog)->Unit(benchmark::kMillisecond);

} // namespace zentrel::bench
