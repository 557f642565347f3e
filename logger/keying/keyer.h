#pragma once
// The keying thread. It plays a message's steps onto the key lines with
// absolute deadlines on the steady clock: it sleeps until shortly before an
// edge and spins the rest, so element timing depends neither on the window
// thread nor on the system tick, and the error of one edge never carries
// into the next. The window thread only starts a message, cancels it and
// changes its speed; both are flags read at the next character boundary
// (at once inside a listening pause or a beacon carrier).

#include "logger/keying/cw_sender.h"
#include "platform/key_lines.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zentrel::keying {

// What the thread reports while it sends. Called on the keying thread: a
// window forwards these to its own thread.
class KeyingObserver {
public:
    virtual ~KeyingObserver() = default;
    virtual void textLeft(const std::string& /*left*/) {}
    virtual void sending(const std::string& /*caption*/) {}
    // Every second of a listening pause or beacon carrier: seconds left.
    virtual void pauseLeft(PauseKind, int /*seconds*/) {}
    // The one-second clock stops while characters are keyed.
    virtual void clockRunning(bool) {}
    enum class End { Sent, Cancelled, Failed };
    virtual void finished(End, const std::string& /*error*/) {}
};

struct KeyerOptions {
    // Sleep until this long before an edge, then spin.
    std::chrono::nanoseconds spinGuard = std::chrono::microseconds(500);
    // The naive player for comparison in the benchmark: each duration is
    // slept relative to the previous edge.
    bool relativeSleep = false;
    // Ask for a real-time priority for the keying thread where the system
    // allows it (root, or an rtprio limit): a busy laptop then cannot delay
    // an edge by a scheduling slice. The thread sleeps most of the time, so
    // this takes nothing from the windows. Without permission it keys at
    // normal priority.
    bool realtime = true;
};

class Keyer {
public:
    explicit Keyer(platform::KeyLines& lines, KeyerOptions options = {});
    // Stops a message at once and releases both lines.
    ~Keyer();
    Keyer(const Keyer&) = delete;
    Keyer& operator=(const Keyer&) = delete;

    void setObserver(KeyingObserver* observer) { observer_ = observer; }

    // Starts sending unless a message is being sent (sends never nest);
    // the run works on the keyer's own copy of the values and messages.
    bool start(const KeyingValues& values, const CwMessages& messages, std::string tag, std::string prepared = {},
               TypeAhead* typeAhead = nullptr);
    // Keyboard CW: something was typed; a run waiting for text goes on.
    void typed();
    // Inside parentheses of a message: the speed keys do nothing then.
    bool burstActive() const { return burstActive_.load(); }
    bool busy() const { return busy_.load(); }
    void cancel();
    void changeSpeed(std::int16_t wpm);
    // Blocks until the message has ended (tests, benchmark, command line).
    void wait();

    // The speed the last message ended at (a message that ends inside
    // parentheses leaves the burst speed).
    std::int16_t lastSpeed() const { return lastSpeed_.load(); }
    // Processor time the keying thread used for the last message.
    // Whether the last message ran at real-time priority.
    bool lastRealtime() const { return lastRealtime_.load(); }
    std::chrono::nanoseconds lastCpu() const { return std::chrono::nanoseconds(lastCpuNs_.load()); }
    // When the last message's first and final edge were due, and when the
    // message ended.
    struct Span {
        std::chrono::steady_clock::time_point start, scheduledEnd, actualEnd;
    };
    Span lastSpan() const;

private:
    void run(KeyingValues values, CwMessages messages, std::string tag, std::string prepared, TypeAhead* typeAhead);
    bool waitForText(TypeAhead& typeAhead);
    KeyingObserver::End play(MessageRun& run, std::string& error);
    bool waitUntil(std::chrono::steady_clock::time_point deadline);
    bool pause(PauseKind kind, int seconds);
    bool stopping() const { return stop_.load(); }

    platform::KeyLines& lines_;
    KeyerOptions options_;
    KeyingObserver* observer_ = nullptr;
    KeyingObserver silent_;
    std::thread thread_;
    std::atomic<bool> busy_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> stop_{false};
    std::atomic<int> newSpeed_{-1};
    std::atomic<std::int16_t> lastSpeed_{0};
    std::atomic<std::int64_t> lastCpuNs_{0};
    std::atomic<bool> lastRealtime_{false};
    std::atomic<bool> burstActive_{false};
    TypeAhead* typeAhead_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    Span span_;
};

} // namespace zentrel::keying
