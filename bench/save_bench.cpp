// The save of one QSO on a full log: the work in memory, which runs while
// the operator waits for the entry line to clear, and the durable append,
// which is bound by the disk.

#include "bench/bench_folder.h"
#include "bench/generated_log.h"
#include "formats/text_file.h"
#include "logger/core/dupe_check.h"
#include "logger/core/log_book.h"
#include "logger/core/scoring.h"
#include "platform/console_dialogs.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace zentrel::bench {

namespace {

constexpr int FullLog = 2512;

// Questions take their default button; the dupe question's is No.
struct QuietDialogs {
    std::ostringstream discard;
    platform::ConsoleDialogs dialogs{discard};
    void clear() { discard.str({}); }
};

core::EntryFields entryOf(const formats::QsoFields& qso)
{
    return {qso.call, qso.band, qso.ownGrid, qso.grid};
}

// Everything a save does in memory: the dupe check (with the grid known,
// so the rover retest runs too), the new-multiplier check and points, the
// line, and the totals and rate over the log with the new line in it.
void saveWork(benchmark::State& state, const formats::QsoFields& typed, const GeneratedLog& log)
{
    std::vector<std::string> lines = log.lines;
    lines.reserve(lines.size() + 1);
    QuietDialogs quiet;
    const core::EntryFields entry = entryOf(typed);
    for (auto _ : state) {
        const core::DupeCheckResult dupe =
            core::DupeCheck(lines, entry, core::DupeMode::AfterGrid, quiet.dialogs);
        const core::SaveScore score = core::scoreForSave(lines, BenchContestCode, entry, dupe.dupeFlag, 0);
        formats::QsoFields qso = typed;
        qso.marker = score.newMultMarker;
        qso.points = score.qsoPointsValue;
        lines.push_back(formats::buildQsoLine(qso, BenchContestCode).text);
        const core::Totals totals = core::GetQTotals(lines, BenchContestCode);
        const core::QsoRate rate = core::QSORate(lines);
        benchmark::DoNotOptimize(totals.score);
        benchmark::DoNotOptimize(rate.rate);
        lines.pop_back();
        quiet.clear();
    }
}

void BM_SaveWork_NewCall(benchmark::State& state)
{
    static const GeneratedLog log = generateLog(FullLog);
    saveWork(state, newCallEntry(log), log);
}

// The call worked most often, as a dupe: the check collects every earlier
// contact and asks the question.
void BM_SaveWork_BusyDupe(benchmark::State& state)
{
    static const GeneratedLog log = generateLog(FullLog);
    const formats::QsoFields typed = busyDupeEntry(log);
    QuietDialogs quiet;
    if (!core::DupeCheck(log.lines, entryOf(typed), core::DupeMode::AfterGrid, quiet.dialogs).asked) {
        state.SkipWithError("the entry is not a dupe");
        return;
    }
    saveWork(state, typed, log);
    state.SetLabel(log.busiestCall);
}

// LogBook::appendQso on the disk: the line, the append and its fdatasync,
// and with state.range(0) the back-up copy (a second synced append). The
// log starts 100 lines short of full and is put back every 100 saves, since
// the logger refuses lines beyond its bound.
void BM_AppendQso(benchmark::State& state)
{
    static const GeneratedLog full = generateLog(FullLog);
    constexpr int Room = 100;
    const std::vector<std::string> start(full.lines.begin(), full.lines.end() - Room);
    const std::string startBytes = formats::joinCrLf(start);
    const bool withBackup = state.range(0) != 0;

    BenchFolder folder;
    BenchFolder backupFolder;
    QuietDialogs quiet;
    core::LogBook book(folder.path(), quiet.dialogs);
    const std::string backupPath = withBackup ? backupFolder.path().string() : "OFF";
    auto reset = [&] {
        if (const auto written = formats::replaceAtomically(folder.path() / "june.rlg", startBytes); !written)
            return written.error();
        if (withBackup) {
            if (const auto written = formats::replaceAtomically(backupFolder.path() / "june.rlg", startBytes); !written)
                return written.error();
        }
        if (book.File1_Click("june.rlg", false).outcome != core::LogBook::LoadResult::Outcome::Loaded)
            return std::string("the log did not load");
        return std::string();
    };
    if (const std::string error = reset(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }

    formats::QsoFields qso = newCallEntry(full);
    qso.points = "3";
    int saves = 0;
    for (auto _ : state) {
        if (saves == Room) {
            state.PauseTiming();
            const std::string error = reset();
            state.ResumeTiming();
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                break;
            }
            saves = 0;
        }
        const core::LogBook::SaveResult saved = book.appendQso(qso, BenchStationCall, backupPath);
        if (!saved.saved || saved.backupFailed) {
            state.SkipWithError("the save failed");
            break;
        }
        ++saves;
    }
    state.SetLabel(withBackup ? "with back-up copy" : "back-up OFF");
}

} // namespace

BENCHMARK(BM_SaveWork_NewCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWork_BusyDupe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendQso)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace zentrel::bench
