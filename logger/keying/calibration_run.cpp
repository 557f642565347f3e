#include "logger/keying/calibration_run.h"

#include "logger/keying/morse_table.h"

#include <chrono>

namespace zentrel::keying {

namespace {

using Clock = std::chrono::steady_clock;

// Sleeps to `deadline` in short steps; false when cancelled.
bool waitUntil(Clock::time_point deadline, const std::atomic<bool>& cancel)
{
    while (Clock::now() < deadline) {
        if (cancel)
            return false;
        std::this_thread::sleep_until(std::min(deadline, Clock::now() + std::chrono::milliseconds(20)));
    }
    return true;
}

} // namespace

CalibrationRun::~CalibrationRun()
{
    cancel_ = true;
    if (thread_.joinable())
        thread_.join();
}

bool CalibrationRun::start(std::int32_t loopCount, std::int32_t speedConstant, float weight)
{
    if (running_.exchange(true))
        return false;
    if (thread_.joinable())
        thread_.join();
    cancel_ = false;
    thread_ = std::thread([this, loopCount, speedConstant, weight] {
        const CalibrationResult result = calibrateKeyer(
            loopCount, speedConstant, weight, [this](const KeyTiming& t) { return timeTestWord(t); },
            [this](const CalibrationPass& p) {
                Q_EMIT pass(QString::fromStdString(p.textLeft), QString::fromStdString(p.sendingCaption));
            });
        running_ = false;
        Q_EMIT finished(result.loopCount, QString::fromStdString(result.error));
    });
    return true;
}

std::optional<double> CalibrationRun::timeTestWord(const KeyTiming& timing)
{
    // A second between passes, as the seconds clock ticks.
    if (!waitUntil(Clock::now() + std::chrono::seconds(1), cancel_))
        return std::nullopt;
    static const MorseTable table = buildMorseTable();
    const auto start = Clock::now();
    Clock::time_point deadline = start;
    const auto add = [&](std::int64_t counts) {
        deadline += std::chrono::duration_cast<Clock::duration>(counts * LoopQuantum);
    };
    // Nothing is keyed, so a cancel need not wait for the character's end.
    for (const char* c = CalibrationWord; *c; ++c) {
        const std::string_view pattern = table.pattern(*c).value_or("");
        for (char element : pattern) {
            add(element == '.' ? timing.dot : timing.dash);
            add(timing.gap);
        }
        add(3LL * timing.unit);
        if (!waitUntil(deadline, cancel_))
            return std::nullopt;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace zentrel::keying
