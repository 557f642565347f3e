// The save of one QSO on a full log, through the same entry line and
// session the window drives, and the durable append alone, which is bound
// by the disk.

#include "bench/bench_folder.h"
#include "bench/generated_log.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/dupe_check.h"
#include "logger/core/entry_line.h"
#include "logger/core/log_book.h"
#include "platform/clock.h"
#include "platform/console_dialogs.h"
#include "platform/user_store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace zentrel::bench {

namespace {

constexpr int FullLog = 2512;

// Questions take their default button; the dupe question's is No.
struct QuietDialogs {
    std::ostringstream discard;
    platform::ConsoleDialogs dialogs{discard};
    void clear() { discard.str({}); }
};

// The operator answers Yes: a dupe is logged with zero points.
class YesDialogs final : public platform::Dialogs {
public:
    void message(std::string_view, std::string_view, platform::Icon) override {}
    platform::Answer ask(std::string_view, std::string_view, platform::Icon, platform::Buttons buttons,
                         platform::Answer) override
    {
        return buttons == platform::Buttons::OkCancel ? platform::Answer::Ok : platform::Answer::Yes;
    }
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view) override { return {}; }
    void beep() override {}
};

class NoUserStore final : public platform::UserStore {
public:
    void save(std::string_view, std::string_view, std::string_view, std::string_view) override {}
    std::string load(std::string_view, std::string_view, std::string_view) override { return {}; }
};

core::EntryFields entryOf(const formats::QsoFields& qso)
{
    return {qso.call, qso.band, qso.ownGrid, qso.grid};
}

// A logger session on the log `Room` lines short of full, put back every
// `Room` saves since the logger refuses lines beyond its bound.
constexpr int Room = 100;

struct SessionOnFullLog {
    BenchFolder folder;
    YesDialogs dialogs;
    platform::SystemClock clock;
    NoUserStore store;
    core::CoreSession session{folder.path(), dialogs, clock, store};
    core::EntryLine entry{session};
    std::string startBytes;

    explicit SessionOnFullLog(const GeneratedLog& full)
    {
        const std::vector<std::string> start(full.lines.begin(), full.lines.end() - Room);
        startBytes = formats::joinCrLf(start);
        session.options().setDupeMode(core::DupeMode::AfterGrid);
        session.options().setAcceptMode(core::AcceptMode::Manual);
        // The back-up copy is timed on its own below.
        session.setStationField(&formats::StationRecord::backupPath, "OFF");
    }
    std::string reset()
    {
        if (const auto written = formats::replaceAtomically(folder.path() / "june.rlg", startBytes); !written)
            return written.error();
        if (session.loadLog("june.rlg").outcome != core::LogBook::LoadResult::Outcome::Loaded)
            return "the log did not load";
        return {};
    }
};

// Every `Room` saves the log is put back, outside the timing. False (and
// the run skipped with the reason) when that failed.
template <class Reset>
bool putBackWhenFull(benchmark::State& state, int& saves, const Reset& reset)
{
    if (saves < Room)
        return true;
    state.PauseTiming();
    const std::string error = reset();
    state.ResumeTiming();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    saves = 0;
    return true;
}

// The save as the operator makes it, through the entry line: the call,
// the grid (heading, the dupe check with the rover retest), then the save
// button (new multiplier, points, the line, the synced append, the totals
// and the rate). CPU time is the work the operator waits for; the sync's
// wait for the disk shows in the real time only.
void saveThroughEntryLine(benchmark::State& state, const formats::QsoFields& typed)
{
    static const GeneratedLog full = generateLog(FullLog);
    SessionOnFullLog logger(full);
    if (const std::string error = logger.reset(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    core::EntryLine& entry = logger.entry;
    entry.setField(core::EntryField::Mode, typed.mode);
    entry.setField(core::EntryField::Date, typed.date);
    entry.setField(core::EntryField::Time, typed.time);
    int saves = 0;
    for (auto _ : state) {
        if (!putBackWhenFull(state, saves, [&] { return logger.reset(); }))
            break;
        logger.session.bands().setBandField(typed.band);
        logger.session.setOwnGrid(typed.ownGrid, false);
        entry.setField(core::EntryField::Call, typed.call);
        entry.callKey();
        entry.setField(core::EntryField::Grid, typed.grid);
        entry.gridKey();
        const int before = logger.session.log().lineCount();
        entry.saveEntry();
        if (logger.session.log().lineCount() != before + 1) {
            state.SkipWithError("the QSO was not saved");
            break;
        }
        ++saves;
    }
}

void BM_SaveWork_NewCall(benchmark::State& state)
{
    static const GeneratedLog log = generateLog(FullLog);
    saveThroughEntryLine(state, newCallEntry(log));
}

// The call worked most often, as a dupe: the check collects every earlier
// contact and asks the question.
void BM_SaveWork_BusyDupe(benchmark::State& state)
{
    static const GeneratedLog log = generateLog(FullLog);
    const formats::QsoFields typed = busyDupeEntry(log);
    QuietDialogs quiet;
    if (!core::checkDupe(log.lines, entryOf(typed), core::DupeMode::AfterGrid, quiet.dialogs).asked) {
        state.SkipWithError("the entry is not a dupe");
        return;
    }
    saveThroughEntryLine(state, typed);
    state.SetLabel(log.busiestCall);
}

// LogBook::appendQso on the disk: the line, the append and its fdatasync,
// and with state.range(0) the back-up copy (a second synced append). The
// log starts 100 lines short of full and is put back every 100 saves, since
// the logger refuses lines beyond its bound.
void BM_AppendQso(benchmark::State& state)
{
    static const GeneratedLog full = generateLog(FullLog);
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
        if (book.loadFile("june.rlg", false).outcome != core::LogBook::LoadResult::Outcome::Loaded)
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
        if (!putBackWhenFull(state, saves, reset))
            break;
        const core::LogBook::SaveResult saved = book.appendQso(qso, BenchStationCall, backupPath);
        if (!saved.saved || saved.backupFailed) {
            state.SkipWithError("the save failed");
            break;
        }
        ++saves;
    }
    state.SetLabel(withBackup ? "with back-up copy" : "back-up OFF");
}

double medianOf(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// The save beside the disk's own cost. Each iteration times
// LogBook::appendQso (back-up OFF) and then a raw write + fdatasync of the
// same bytes on a descriptor held open on a file in the same folder, so
// both meet the disk in the same state; the disk's mood swings from run to
// run, the difference between the two does not. Counters: the median of
// each in microseconds, their ratio (save / raw) and the save's excess over
// the raw sync; the goal is an excess under 1 ms.
void BM_AppendQsoBesideRawSync(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    static const GeneratedLog full = generateLog(FullLog);
    const std::vector<std::string> start(full.lines.begin(), full.lines.end() - Room);
    const std::string startBytes = formats::joinCrLf(start);

    BenchFolder folder;
    QuietDialogs quiet;
    core::LogBook book(folder.path(), quiet.dialogs);
    const int raw = ::open((folder.path() / "raw.bin").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (raw < 0) {
        state.SkipWithError("cannot open the raw file");
        return;
    }
    auto reset = [&] {
        if (const auto written = formats::replaceAtomically(folder.path() / "june.rlg", startBytes); !written)
            return written.error();
        if (::ftruncate(raw, static_cast<off_t>(startBytes.size())) != 0 || ::fdatasync(raw) != 0)
            return std::string("cannot reset the raw file");
        if (book.loadFile("june.rlg", false).outcome != core::LogBook::LoadResult::Outcome::Loaded)
            return std::string("the log did not load");
        return std::string();
    };
    if (const std::string error = reset(); !error.empty()) {
        ::close(raw);
        state.SkipWithError(error.c_str());
        return;
    }
    formats::QsoFields qso = newCallEntry(full);
    qso.points = "3";
    const std::string bytes = formats::buildQsoLine(qso, book.contestCode()).text + "\r\n";
    std::vector<double> saveUs;
    std::vector<double> rawUs;
    int saves = 0;
    for (auto _ : state) {
        if (!putBackWhenFull(state, saves, reset))
            break;
        const auto t0 = Clock::now();
        const bool saved = book.appendQso(qso, BenchStationCall, "OFF").saved;
        const auto t1 = Clock::now();
        const bool written = ::write(raw, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                             ::fdatasync(raw) == 0;
        const auto t2 = Clock::now();
        if (!saved || !written) {
            state.SkipWithError(saved ? "the raw write failed" : "the save failed");
            break;
        }
        saveUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        rawUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        ++saves;
    }
    ::close(raw);
    const double save = medianOf(saveUs);
    const double rawSync = medianOf(rawUs);
    state.counters["save_us"] = save;
    state.counters["raw_sync_us"] = rawSync;
    state.counters["save_over_raw_us"] = save - rawSync;
    state.counters["ratio"] = rawSync > 0 ? save / rawSync : 0;
}

} // namespace

BENCHMARK(BM_AppendQsoBesideRawSync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveWork_NewCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWork_BusyDupe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendQso)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace zentrel::bench
