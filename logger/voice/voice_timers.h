#pragma once
// Where the voice keyer's waits come from: a steady time in milliseconds
// and timers that call back when a wait is over. The program uses Qt's
// timers; tests put a source in its place that they move on by hand, so a
// half-second file ends after exactly 500 ms of test time and no test waits
// for real time to pass.

#include <QtGlobal>

#include <functional>
#include <memory>

namespace zentrel::voice {

class VoiceTimer {
public:
    virtual ~VoiceTimer() = default;
    // (Re)starts the wait; a running one starts over.
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class VoiceTimers {
public:
    virtual ~VoiceTimers() = default;
    // Milliseconds on a clock that only goes forward.
    virtual qint64 nowMs() const = 0;
    // A timer calling `fire` once the wait is over, or every period while
    // `repeating` until it is stopped.
    virtual std::unique_ptr<VoiceTimer> timer(bool repeating, std::function<void()> fire) = 0;
    // Calls `fire` once the caller has returned to the event loop.
    virtual void later(std::function<void()> fire) = 0;
};

// Qt's timers and a steady clock.
std::unique_ptr<VoiceTimers> makeQtVoiceTimers();

} // namespace zentrel::voice
