#pragma once
// The distance and beam heading between two locators over the ellipsoid.
//
// The distance is the central angle times a mean radius of curvature taken
// at a few points along the great circle, with a correction near the
// antipode where that mean breaks down. The constants below are the ones
// the logger has always used; results are compared against them, so they
// are kept exactly.

#include "logger/grid/earth.h"
#include "logger/grid/locator.h"

#include <string_view>

namespace zentrel::grid {

namespace ellipsoid {
inline constexpr double EquatorialKm = 6378.14;    // a
inline constexpr double PolarKm = 6356.755;        // b
inline constexpr double AntipodalThreshold = 0.014; // k1
inline constexpr double AntipodalCorrection = 1.8;  // k2
inline constexpr int PathPoints = 4;                // n
} // namespace ellipsoid

// Outside these limits the azimuth means nothing (same spot, or antipode).
inline constexpr double FarLimitKm = 20003.5;
inline constexpr double NearLimitKm = 0.5;

enum class PathStatus {
    Ok,
    InvalidLocator,   // either side did not parse: no result, no message
    CalculationError, // the arithmetic produced no finite number
};

struct GridPathResult {
    PathStatus status = PathStatus::InvalidLocator;
    double distanceKm = 0;
    double azimuth = 0; // radians at the start, 0..2π; 0 when too near or too far
};

GridPathResult gridPath(std::string_view from, std::string_view to);

// What the logger shows of the path between two locators: whole
// kilometres, whole miles from them, the beam heading and the reciprocal
// heading in whole degrees. Not Ok when either way gives no result.
struct PathFigures {
    PathStatus status = PathStatus::InvalidLocator;
    int km = 0;
    int miles = 0;
    int heading = 0;
    int reciprocal = 0;
};

PathFigures pathFigures(std::string_view from, std::string_view to);

// Kilometres rounded to the nearest whole number (halves up).
int wholeKm(double distanceKm);
// Whole miles from the already rounded kilometres, as the display shows them.
int wholeMiles(int km);
// Azimuth in whole degrees, 0..360 (360 from 359.5° on).
int wholeDegrees(double azimuth);

} // namespace zentrel::grid
