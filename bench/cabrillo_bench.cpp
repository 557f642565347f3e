// Writing the Cabrillo entry of a full log, as "Write ASCII Log" does: the
// lines built and the file replaced on disk (synced) in one go.

#include "bench/bench_folder.h"
#include "bench/generated_log.h"
#include "formats/station_file.h"
#include "logger/reports/cabrillo_writer.h"
#include "platform/console_dialogs.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace zentrel::bench {

namespace {

void BM_CabrilloFullLog(benchmark::State& state)
{
    const GeneratedLog log = generateLog(2512);
    BenchFolder folder;
    std::ostringstream discard;
    platform::ConsoleDialogs dialogs(discard);
    formats::StationRecord station = formats::defaultStationRecord();
    station.call = "W9ROV-R";
    station.category = "LIMITED ROVER";
    for (auto _ : state) {
        const reports::CabrilloResult result =
            reports::writeCabrillo(folder.path(), log.lines, BenchContestCode, log.lines.front(), station, dialogs);
        if (!result.written) {
            state.SkipWithError(result.error.c_str());
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_CabrilloFullLog)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace zentrel::bench
