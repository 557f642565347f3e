#pragma once
// The keyer's unit arithmetic. All durations are loop counts: one count is a
// fixed time quantum (LoopQuantum), so the counts of the classic calibrated
// busy loop keep their meaning and the default loop count keys the
// calibration word at 30 wpm in 1.7 s.

#include <chrono>
#include <cstdint>
#include <optional>

namespace zentrel::keying {

inline constexpr std::chrono::nanoseconds LoopQuantum{50};

// The keying values of the CW configuration and the settings file, with
// the defaults of a fresh configuration.
struct KeyingValues {
    std::int16_t cwSpeed = 20;     // CwSpeed: the speed being sent
    std::int16_t normalSpeed = 20; // NormalSpeed: the operator's speed
    std::int16_t burstSpeed = 5;   // BurstSpeed: text in parentheses
    float cwWeight = 1.1f;         // CwWeight
    std::int32_t loopCount = 20000;
    std::int32_t speedConstant = 1000;
    bool cwPtt = false;
};

// Loop counts of the elements at one speed.
struct KeyTiming {
    std::int32_t unit = 0; // t
    std::int32_t dot = 0;  // v: (weight - 0.2) x t
    std::int32_t dash = 0; // 2t + v
    std::int32_t gap = 0;  // 2t - v, the key-up after each element
    bool operator==(const KeyTiming&) const = default;
};

enum class UnitRounding { Nearest, Truncate };

// Recomputes the timing from the values; a speed below 5 wpm is raised to
// 10 in `values` first. Nothing when a count leaves the 32-bit range (or
// the speed constant is not positive): the caller ends the send as failed.
// The character and word gaps (3t, 4t) are kept inside the range too.
std::optional<KeyTiming> keyTimingFor(KeyingValues& values, UnitRounding rounding = UnitRounding::Nearest);

} // namespace zentrel::keying
