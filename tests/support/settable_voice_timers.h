#pragma once
// The voice keyer's timers on a clock the test moves on by hand: advance()
// fires every timer that falls due, in order of its deadline, with the
// time set to that deadline, and runs the calls queued for the event loop.

#include "logger/voice/voice_timers.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace zentrel::test {

class SettableVoiceTimers final : public voice::VoiceTimers {
public:
    SettableVoiceTimers() : state_(std::make_shared<State>()) {}

    qint64 nowMs() const override { return state_->now; }
    std::unique_ptr<voice::VoiceTimer> timer(bool repeating, std::function<void()> fire) override
    {
        return std::make_unique<Timer>(state_, repeating, std::move(fire));
    }
    void later(std::function<void()> fire) override { state_->queued.push_back(std::move(fire)); }

    // Moves the clock on by `ms`, firing what falls due on the way.
    void advance(qint64 ms)
    {
        const qint64 until = state_->now + ms;
        runQueued();
        for (;;) {
            Timer* next = nullptr;
            for (Timer* t : state_->timers)
                if (t->active && t->deadline <= until && (!next || t->deadline < next->deadline))
                    next = t;
            if (!next)
                break;
            state_->now = next->deadline;
            if (next->repeating)
                next->deadline += std::max<qint64>(next->period, 1);
            else
                next->active = false;
            next->fire();
            runQueued();
        }
        state_->now = until;
    }
    // Moves on in steps of `stepMs` until `done` holds or `limitMs` have
    // passed; true when it held.
    bool advanceUntil(const std::function<bool()>& done, qint64 limitMs, qint64 stepMs = 1)
    {
        for (qint64 spent = 0; !done(); spent += stepMs) {
            if (spent >= limitMs)
                return false;
            advance(stepMs);
        }
        return true;
    }
    // Timers running now.
    int activeTimers() const
    {
        return static_cast<int>(
            std::count_if(state_->timers.begin(), state_->timers.end(), [](const Timer* t) { return t->active; }));
    }

private:
    struct Timer;
    struct State {
        qint64 now = 0;
        std::vector<Timer*> timers;
        std::deque<std::function<void()>> queued;
    };
    struct Timer final : voice::VoiceTimer {
        Timer(std::shared_ptr<State> s, bool r, std::function<void()> f)
            : state(std::move(s)), repeating(r), fire(std::move(f))
        {
            state->timers.push_back(this);
        }
        ~Timer() override { std::erase(state->timers, this); }
        void start(int ms) override
        {
            period = ms;
            deadline = state->now + ms;
            active = true;
        }
        void stop() override { active = false; }
        bool isActive() const override { return active; }

        std::shared_ptr<State> state;
        bool repeating;
        std::function<void()> fire;
        qint64 period = 0;
        qint64 deadline = 0;
        bool active = false;
    };

    void runQueued()
    {
        while (!state_->queued.empty()) {
            auto call = std::move(state_->queued.front());
            state_->queued.pop_front();
            call();
        }
    }

    std::shared_ptr<State> state_;
};

} // namespace zentrel::test
