#include "logger/keying/keyer.h"

#include <ctime>
#include <pthread.h>
#include <sched.h>

namespace zentrel::keying {

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

bool raiseToRealtime()
{
    sched_param param{};
    param.sched_priority = 10;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

} // namespace

Keyer::Keyer(platform::KeyLines& lines, KeyerOptions options) : lines_(lines), options_(options) {}

Keyer::~Keyer()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        cancel_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    // Also when no message ran: the port may have been left keyed by
    // whoever opened it.
    lines_.releaseAll();
}

bool Keyer::start(const KeyingValues& values, const CwMessages& messages, std::string tag, std::string prepared,
                  TypeAhead* typeAhead)
{
    if (busy_.exchange(true))
        return false;
    if (thread_.joinable())
        thread_.join();
    cancel_ = false;
    newSpeed_ = -1;
    typeAhead_ = typeAhead;
    thread_ = std::thread(&Keyer::run, this, values, messages, std::move(tag), std::move(prepared), typeAhead);
    return true;
}

void Keyer::typed()
{
    {
        std::lock_guard lock(mutex_);
    }
    wake_.notify_all();
}

bool Keyer::waitForText(TypeAhead& typeAhead)
{
    std::unique_lock lock(mutex_);
    // The poll is a safety net only: typing wakes the thread at once.
    wake_.wait_for(lock, std::chrono::milliseconds(50),
                   [&] { return cancel_.load() || stopping() || !typeAhead.empty(); });
    return !stopping();
}

void Keyer::cancel()
{
    {
        std::lock_guard lock(mutex_);
        cancel_ = true;
    }
    wake_.notify_all();
}

void Keyer::changeSpeed(std::int16_t wpm)
{
    newSpeed_ = wpm;
}

void Keyer::wait()
{
    if (thread_.joinable())
        thread_.join();
}

Keyer::Span Keyer::lastSpan() const
{
    return span_;
}

void Keyer::run(KeyingValues values, CwMessages messages, std::string tag, std::string prepared, TypeAhead* typeAhead)
{
    lastRealtime_ = options_.realtime && raiseToRealtime();
    const std::int64_t cpuStart = threadCpuNs();
    static const MorseTable table = buildMorseTable();
    MessageRun message(values, table, messages, std::move(tag), std::move(prepared), typeAhead);
    std::string error;
    const KeyingObserver::End end = play(message, error);
    lines_.releaseAll();
    burstActive_ = false;
    if (typeAhead)
        typeAhead->stopped();
    lastSpeed_ = values.cwSpeed;
    lastCpuNs_ = threadCpuNs() - cpuStart;
    KeyingObserver& observer = observer_ ? *observer_ : silent_;
    observer.clockRunning(true);
    busy_ = false;
    observer.finished(end, error);
}

KeyingObserver::End Keyer::play(MessageRun& message, std::string& error)
{
    KeyingObserver& observer = observer_ ? *observer_ : silent_;
    bool keyed = false;
    bool clockStopped = false;
    // The deadline of the next edge; it only ever advances by scheduled
    // durations, so late wake-ups do not add up.
    Clock::time_point deadline = Clock::now();
    span_ = {deadline, deadline, deadline};
    const auto lineFailed = [&] {
        error = lines_.error();
        return KeyingObserver::End::Failed;
    };
    while (true) {
        SendControls controls;
        controls.cancel = cancel_.exchange(false);
        if (const int speed = newSpeed_.exchange(-1); speed >= 0)
            controls.newSpeed = static_cast<std::int16_t>(speed);
        if (stopping())
            return KeyingObserver::End::Cancelled;
        SendStep step = message.next(controls);
        burstActive_ = message.burstActive();
        if (step.sendingCaption)
            observer.sending(*step.sendingCaption);
        switch (step.kind) {
        case SendStep::Kind::Done:
            span_.actualEnd = Clock::now();
            return step.cancelled ? KeyingObserver::End::Cancelled : KeyingObserver::End::Sent;
        case SendStep::Kind::Failed:
            error = step.error;
            return KeyingObserver::End::Failed;
        case SendStep::Kind::Idle:
            // Everything typed is out: wait for the operator, then key the
            // next character from the moment it arrives.
            if (keyed && !lines_.setKey(false))
                return lineFailed();
            keyed = false;
            if (!typeAhead_ || !waitForText(*typeAhead_))
                return KeyingObserver::End::Cancelled;
            deadline = Clock::now();
            break;
        case SendStep::Kind::Pause: {
            if (keyed && !lines_.setKey(false))
                return lineFailed();
            keyed = false;
            observer.clockRunning(true);
            clockStopped = false;
            if (!pause(step.pause, step.seconds))
                return lineFailed();
            // The next character starts now, not where the schedule was.
            deadline = Clock::now();
            break;
        }
        case SendStep::Kind::Keys:
            if (!clockStopped) {
                observer.clockRunning(false);
                clockStopped = true;
            }
            if (step.assertPtt && !lines_.setPtt(true))
                return lineFailed();
            for (const KeySegment& segment : step.keys) {
                if (segment.down != keyed) {
                    if (!lines_.setKey(segment.down))
                        return lineFailed();
                    keyed = segment.down;
                }
                const auto length =
                    std::chrono::duration_cast<Clock::duration>(segment.count * LoopQuantum);
                if (options_.relativeSleep) {
                    std::this_thread::sleep_for(length);
                    deadline = Clock::now();
                } else {
                    deadline += length;
                    if (!waitUntil(deadline))
                        return KeyingObserver::End::Cancelled;
                }
                span_.scheduledEnd = deadline;
            }
            if (step.textLeft)
                observer.textLeft(*step.textLeft);
            break;
        }
    }
}

bool Keyer::waitUntil(Clock::time_point deadline)
{
    const auto wakeAt = deadline - options_.spinGuard;
    if (Clock::now() < wakeAt) {
        std::unique_lock lock(mutex_);
        // Only program exit interrupts an element; a cancel waits for the
        // character boundary.
        if (wake_.wait_until(lock, wakeAt, [this] { return stopping(); }))
            return false;
    }
    while (Clock::now() < deadline) {
    }
    return true;
}

bool Keyer::pause(PauseKind kind, int seconds)
{
    KeyingObserver& observer = observer_ ? *observer_ : silent_;
    if (kind == PauseKind::Repeat) {
        // Push-to-talk stays off for the repetitions that follow.
        lines_.releaseAll();
    } else if (!lines_.setKey(true)) {
        return false;
    }
    const auto start = Clock::now();
    for (int left = seconds; left > 0; --left) {
        observer.pauseLeft(kind, left);
        std::unique_lock lock(mutex_);
        if (wake_.wait_until(lock, start + std::chrono::seconds(seconds - left + 1),
                             [this] { return cancel_.load() || stopping(); }))
            break;
    }
    if (kind == PauseKind::BeaconCarrier && !lines_.setKey(false))
        return false;
    return true;
}

} // namespace zentrel::keying
