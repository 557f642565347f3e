#include "platform/timers.h"

#include <QTimer>

namespace zentrel::platform {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer()
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (onTimeout)
                onTimeout();
        });
    }
    void setInterval(int milliseconds) override { timer_.setInterval(milliseconds); }
    int interval() const override { return timer_.interval(); }
    void setSingleShot(bool singleShot) override { timer_.setSingleShot(singleShot); }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<Timer> QtTimers::make()
{
    return std::make_unique<QtTimer>();
}

Timers& eventLoopTimers()
{
    static QtTimers timers;
    return timers;
}

} // namespace zentrel::platform
