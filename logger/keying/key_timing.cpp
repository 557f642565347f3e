#include "logger/keying/key_timing.h"

#include <cmath>
#include <limits>

namespace zentrel::keying {

std::optional<KeyTiming> keyTimingFor(KeyingValues& values, UnitRounding rounding)
{
    if (values.cwSpeed < 5)
        values.cwSpeed = 10;
    if (values.speedConstant <= 0 || values.loopCount < 0)
        return std::nullopt;
    // The ratio is held in single precision and the weight is single
    // precision too: the counts of stored configurations depend on both
    // roundings (weight 1.15 gives a dot of 949 counts at t = 1000, not 950).
    const float ratio = static_cast<float>(static_cast<double>(values.cwSpeed) / values.speedConstant);
    const double exact = static_cast<double>(values.loopCount) / static_cast<double>(ratio);
    // Halves go to the even count, as the stored loop counts were made with.
    const double t = rounding == UnitRounding::Nearest ? std::nearbyint(exact) : std::trunc(exact);
    constexpr double limit = std::numeric_limits<std::int32_t>::max();
    if (!(t * 4 <= limit))
        return std::nullopt;
    const double v = std::floor((static_cast<double>(values.cwWeight) - 0.2) * t);
    const double dash = 2 * t + v;
    const double gap = 2 * t - v;
    if (!(std::fabs(v) <= limit && std::fabs(dash) <= limit && std::fabs(gap) <= limit))
        return std::nullopt;
    return KeyTiming{static_cast<std::int32_t>(t), static_cast<std::int32_t>(v), static_cast<std::int32_t>(dash),
                     static_cast<std::int32_t>(gap)};
}

} // namespace zentrel::keying
