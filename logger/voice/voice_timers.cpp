#include "logger/voice/voice_timers.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace zentrel::voice {

namespace {

class QtVoiceTimer final : public VoiceTimer {
public:
    QtVoiceTimer(bool repeating, std::function<void()> fire) : fire_(std::move(fire))
    {
        timer_.setSingleShot(!repeating);
        // The end of a file drops push-to-talk: it must not come late.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { fire_(); });
    }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    std::function<void()> fire_;
    QTimer timer_;
};

class QtVoiceTimers final : public VoiceTimers {
public:
    QtVoiceTimers() { clock_.start(); }
    qint64 nowMs() const override { return clock_.elapsed(); }
    std::unique_ptr<VoiceTimer> timer(bool repeating, std::function<void()> fire) override
    {
        return std::make_unique<QtVoiceTimer>(repeating, std::move(fire));
    }
    void later(std::function<void()> fire) override { QTimer::singleShot(0, &context_, std::move(fire)); }

private:
    QElapsedTimer clock_;
    QObject context_; // a call still queued when the keyer goes is dropped with it
};

} // namespace

std::unique_ptr<VoiceTimers> makeQtVoiceTimers() { return std::make_unique<QtVoiceTimers>(); }

} // namespace zentrel::voice
