#pragma once
// Timers whose time the test advances by hand: advance(2000) is one GPS
// reading cycle, at once and exactly once, whatever the machine's load.

#include "platform/timers.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zentrel::test {

class ManualTimers final : public platform::Timers {
public:
    std::unique_ptr<platform::Timer> make() override { return std::make_unique<ManualTimer>(state_); }

    // Lets `milliseconds` pass: every running timer fires as often as it
    // would have in that time, in the order of its moments.
    void advance(int milliseconds)
    {
        const long end = state_->now + milliseconds;
        for (;;) {
            ManualTimer* next = nullptr;
            for (ManualTimer* t : state_->timers)
                if (t->active_ && t->due_ <= end && (!next || t->due_ < next->due_))
                    next = t;
            if (!next)
                break;
            state_->now = next->due_;
            if (next->singleShot_)
                next->active_ = false;
            else
                next->due_ = state_->now + std::max(1, next->interval_);
            if (next->onTimeout)
                next->onTimeout();
        }
        state_->now = end;
    }
    long now() const { return state_->now; }

private:
    class ManualTimer;
    struct State {
        long now = 0;
        std::vector<ManualTimer*> timers;
    };

    class ManualTimer final : public platform::Timer {
    public:
        explicit ManualTimer(const std::shared_ptr<State>& state) : state_(state) { state->timers.push_back(this); }
        ~ManualTimer() override
        {
            if (const auto state = state_.lock())
                std::erase(state->timers, this);
        }
        void setInterval(int milliseconds) override { interval_ = milliseconds; }
        int interval() const override { return interval_; }
        void setSingleShot(bool singleShot) override { singleShot_ = singleShot; }
        void start() override
        {
            active_ = true;
            const auto state = state_.lock();
            due_ = (state ? state->now : 0) + std::max(1, interval_);
        }
        void stop() override { active_ = false; }
        bool isActive() const override { return active_; }

        std::weak_ptr<State> state_;
        int interval_ = 0;
        bool singleShot_ = false;
        bool active_ = false;
        long due_ = 0;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace zentrel::test
