#include "logger/keying/calibration.h"

#include <cmath>
#include <cstdio>

namespace zentrel::keying {

namespace {

// (1 - r) as a percentage with two decimals, written as a plain number.
std::string deltaText(double r)
{
    const float delta = static_cast<float>(std::floor((1 - r) * 10000) / 100);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(delta));
    return buffer;
}

} // namespace

CalibrationResult calibrateKeyer(std::int32_t loopCount, std::int32_t speedConstant, float weight,
                                 const std::function<std::optional<double>(const KeyTiming&)>& timeTestWord,
                                 const std::function<void(const CalibrationPass&)>& shown)
{
    CalibrationResult result;
    result.loopCount = loopCount;
    double r = 0;
    for (int pass = 0; pass <= 12; ++pass) {
        // Every pass shows the loop count it times with, the first included.
        CalibrationPass texts;
        texts.textLeft = pass == 0 ? std::string("TX Speed calibration @ 30 wpm")
                                   : "Cal: " + std::to_string(pass) + "    delta = " + deltaText(r) + " %";
        texts.sendingCaption = std::to_string(result.loopCount);
        if (shown)
            shown(texts);
        KeyingValues values;
        values.cwSpeed = 30;
        values.loopCount = result.loopCount;
        values.speedConstant = speedConstant;
        values.cwWeight = weight;
        const auto timing = keyTimingFor(values, UnitRounding::Truncate);
        if (!timing) {
            result.error = "Overflow: the calibration timing is out of range (loop count " +
                           std::to_string(result.loopCount) + ")";
            result.cancelled = true;
            return result;
        }
        const auto seconds = timeTestWord(*timing);
        result.passes = pass + 1;
        if (!seconds) {
            result.cancelled = true;
            return result;
        }
        r = *seconds / CalibrationSeconds;
        if (r == 0)
            r = 0.1;
        if ((r > 0.96 && r < 1.04) || (pass > 6 && r > 0.93 && r < 1.07))
            return result;
        const double next = std::nearbyint(result.loopCount / r);
        result.loopCount = next < 1 ? 1 : next > 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(next);
    }
    return result;
}

} // namespace zentrel::keying
