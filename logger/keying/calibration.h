#pragma once
// calibrateKeyer: finds the loop count that keys the test word BARNS at
// 30 wpm in 1.7 seconds. A loop count here is a fixed time quantum, so the
// passes bring a loop count made on another machine (or typed into the
// configuration) back to the one that gives the right speed.

#include "logger/keying/key_timing.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentrel::keying {

inline constexpr const char* CalibrationWord = "BARNS"; // 51 units
inline constexpr double CalibrationSeconds = 1.7;

struct CalibrationPass {
    std::string textLeft; // what the transmit window shows for the pass
    std::string sendingCaption;
};

struct CalibrationResult {
    std::int32_t loopCount = 0;
    int passes = 0;
    bool cancelled = false;
    std::string error; // the timing failed
};

// `timeTestWord` sends the test word at the timing given with the
// transmitter off and returns the seconds it took, or nothing when the
// operator cancelled. `shown` receives each pass's texts.
CalibrationResult calibrateKeyer(std::int32_t loopCount, std::int32_t speedConstant, float weight,
                                 const std::function<std::optional<double>(const KeyTiming&)>& timeTestWord,
                                 const std::function<void(const CalibrationPass&)>& shown = {});

} // namespace zentrel::keying
