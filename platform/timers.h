#pragma once
// Timers as logic sees them: the GPS reading cycle, the data indicator and
// the tracking minutes run on `Timer`s made by a `Timers` source. The
// program's source makes QTimers on the event loop; tests use a source whose
// time they advance by hand, so a two-second cycle costs no two seconds and
// fires exactly as often as they say.

#include <functional>
#include <memory>

namespace zentrel::platform {

class Timer {
public:
    virtual ~Timer() = default;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    // One-shot timers stop after firing once.
    virtual void setSingleShot(bool singleShot) = 0;
    // (Re)starts the interval from now.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // Called each time the interval has passed.
    std::function<void()> onTimeout;
};

class Timers {
public:
    virtual ~Timers() = default;
    virtual std::unique_ptr<Timer> make() = 0;
};

// QTimers on the calling thread's event loop.
class QtTimers final : public Timers {
public:
    std::unique_ptr<Timer> make() override;
};

// The program's source, shared by everyone who is given none.
Timers& eventLoopTimers();

} // namespace zentrel::platform
