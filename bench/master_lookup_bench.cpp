// The master ADIF lookup as the logger runs it for every entered call, on a
// master file of 50,000 stations: the check that the file is unchanged on
// disk and the search of the index kept in memory. The first load is timed
// on its own.

#include "bench/bench_folder.h"
#include "formats/adif.h"
#include "formats/text_file.h"
#include "logger/reports/master_lookup.h"
#include "platform/console_dialogs.h"

#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <sstream>

namespace zentrel::bench {

namespace {

constexpr int MasterRecords = 50'000;

struct GeneratedMaster {
    std::string bytes;
    std::vector<std::string> calls; // in file order
};

GeneratedMaster generateMaster()
{
    std::mt19937 random(4242);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    static const std::vector<std::string> prefixes = {"K", "W", "N", "AA", "AB", "AC", "KA", "KB", "KC", "KD",
                                                      "KE", "KF", "N2", "WA", "WB", "VE", "VA", "XE"};
    std::set<std::string> seen;
    GeneratedMaster master;
    std::vector<std::string> lines = {"Master call file, generated", "<adif_ver:2.2>", "<EOH>"};
    while (static_cast<int>(master.calls.size()) < MasterRecords) {
        std::string call = prefixes[static_cast<std::size_t>(pick(static_cast<int>(prefixes.size())))];
        call += static_cast<char>('0' + pick(10));
        for (int n = 1 + pick(3); n > 0; --n)
            call += static_cast<char>('A' + pick(26));
        if (pick(20) == 0)
            call += "/R";
        if (!seen.insert(call).second)
            continue;
        std::string grid = {static_cast<char>('C' + pick(6)), static_cast<char>('L' + pick(6)),
                            static_cast<char>('0' + pick(10)), static_cast<char>('0' + pick(10))};
        if (pick(3) == 0)
            grid += {static_cast<char>('a' + pick(24)), static_cast<char>('a' + pick(24))};
        lines.push_back(formats::adif::masterRecord(call, pick(50) == 0 ? std::string() : grid));
        master.calls.push_back(std::move(call));
    }
    master.bytes = formats::joinCrLf(lines);
    return master;
}

// What an operator types: calls from all through the file, calls that are
// not in it, and the first letters of calls.
std::vector<std::string> enteredCalls(const GeneratedMaster& master)
{
    std::vector<std::string> calls;
    for (std::size_t i = 0; i < master.calls.size(); i += master.calls.size() / 60)
        calls.push_back(master.calls[i]);
    for (const char* absent : {"W9ZZZ/R", "KL7XX", "VY0ABC", "ZS6ABC"})
        calls.emplace_back(absent);
    for (std::size_t i = 7; i < master.calls.size(); i += master.calls.size() / 8)
        calls.push_back(master.calls[i].substr(0, 3));
    return calls;
}

class MasterFixture {
public:
    MasterFixture() : dialogs_(discard_), lookup_(folder_.path(), dialogs_)
    {
        master_ = generateMaster();
        const auto written = formats::replaceAtomically(folder_.path() / "vhf4k.adi", master_.bytes);
        ok_ = static_cast<bool>(written);
        error_ = written.error();
    }
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    const GeneratedMaster& master() const { return master_; }
    const std::filesystem::path& folderPath() const { return folder_.path(); }
    reports::MasterLookup& lookup() { return lookup_; }

private:
    BenchFolder folder_;
    std::ostringstream discard_;
    platform::ConsoleDialogs dialogs_;
    reports::MasterLookup lookup_;
    GeneratedMaster master_;
    bool ok_ = false;
    std::string error_;
};

void BM_MasterLookup_PerCall(benchmark::State& state)
{
    MasterFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError(fixture.error().c_str());
        return;
    }
    const std::vector<std::string> calls = enteredCalls(fixture.master());
    if (!fixture.lookup().find("vhf4k.adi", calls.front())) {
        state.SkipWithError("the first call was not found");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        auto grid = fixture.lookup().find("vhf4k.adi", calls[next]);
        benchmark::DoNotOptimize(grid);
        next = (next + 1) % calls.size();
    }
    if (fixture.lookup().loads() != 1)
        state.SkipWithError("the master file was read more than once");
}

void BM_MasterLookup_FirstLoad(benchmark::State& state)
{
    MasterFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError(fixture.error().c_str());
        return;
    }
    for (auto _ : state) {
        // A fresh lookup object reads and indexes the whole file.
        std::ostringstream discard;
        platform::ConsoleDialogs dialogs(discard);
        reports::MasterLookup lookup(fixture.folderPath(), dialogs);
        benchmark::DoNotOptimize(lookup.find("vhf4k.adi", fixture.master().calls.back()));
    }
}

} // namespace

BENCHMARK(BM_MasterLookup_PerCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MasterLookup_FirstLoad)->Unit(benchmark::kMillisecond);

} // namespace zentrel::bench
