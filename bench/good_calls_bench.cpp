// The good-calls lookup run for every call the operator enters, on a full
// GRAVLIN.DAT (2,201 records) and a full log, once the file is in memory:
// notes from the check lists, the grid, and the needed bands from the log.

#include "bench/bench_folder.h"
#include "bench/generated_log.h"
#include "formats/delimited.h"
#include "formats/good_calls_file.h"
#include "formats/log_line.h"
#include "formats/settings_file.h"
#include "formats/text_file.h"
#include "logger/core/good_calls.h"

#include <benchmark/benchmark.h>

#include <random>
#include <set>

namespace zentrel::bench {

namespace {

// Every station of the log first (so the lookups find records and walk the
// log for their bands), then made-up calls up to the compiler's limit.
std::vector<formats::GoodCallsRecord> goodCallsFor(const GeneratedLog& log)
{
    std::mt19937 rng(6101);
    std::uniform_int_distribution<unsigned long> bands(1, (1UL << formats::GoodCallsSlotCount) - 1);
    std::set<std::string> calls;
    for (std::size_t i = 2; i < log.lines.size(); ++i) {
        std::string call = formats::LogLine(log.lines[i]).call();
        if (call.ends_with("/R"))
            call.resize(call.size() - 2);
        calls.insert(call);
    }
    for (int n = 0; calls.size() < formats::MaxGoodCallsRecords; ++n)
        calls.insert("KG" + std::to_string(n % 10) + static_cast<char>('A' + n / 260 % 26)
                     + static_cast<char>('A' + n / 10 % 26));
    std::vector<formats::GoodCallsRecord> records;
    for (const std::string& call : calls)
        records.push_back({call, "FN31", formats::fixedSlotBands(formats::BandSlots(bands(rng)))});
    return records;
}

void BM_GoodCallsLookup(benchmark::State& state)
{
    const GeneratedLog log = generateLog(2512);
    const std::vector<formats::GoodCallsRecord> records = goodCallsFor(log);
    BenchFolder folder;
    std::string checkList;
    for (int i = 0; i < 200; ++i)
        checkList += formats::writeDelimitedLine({"N" + std::to_string(i) + "CK", "note", "144", "FN31"}) + "\r\n";
    formats::FileStatus written = formats::saveGoodCallsFile(folder.path() / "GRAVLIN.DAT", records);
    if (written)
        written = formats::replaceAtomically(folder.path() / "CKLIST.DAT", checkList);
    if (!written) {
        state.SkipWithError(written.error().c_str());
        return;
    }
    core::LoggerOptions options;
    options.setShowBands(true);
    core::GoodCalls goodCalls(folder.path(), options);
    goodCalls.loadCheckLists();

    // Calls as entered: the busiest rover, every record in turn, and calls
    // the file does not hold (the whole table is searched for those).
    std::vector<std::string> entered = {log.busiestCall};
    for (std::size_t i = 0; i < records.size(); i += 7)
        entered.push_back(records[i].call);
    for (int i = 0; i < 50; ++i)
        entered.push_back("WX" + std::to_string(i) + "NEW");
    const std::string ownGrid = log.lastOwnGrid;
    (void)goodCalls.lookUp(entered.front(), ownGrid, log.lines); // the first load

    std::size_t next = 0;
    for (auto _ : state) {
        const core::GoodCallsResult r = goodCalls.lookUp(entered[next], ownGrid, log.lines);
        if (!r.ran || r.switchedOff) {
            state.SkipWithError("the lookup switched itself off");
            break;
        }
        benchmark::DoNotOptimize(r.neededBands.data());
        next = next + 1 == entered.size() ? 0 : next + 1;
    }
}

} // namespace

BENCHMARK(BM_GoodCallsLookup)->Unit(benchmark::kMicrosecond);

} // namespace zentrel::bench
