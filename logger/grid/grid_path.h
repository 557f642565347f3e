#pragma once
// Maidenhead locators to positions, and the distance and beam heading
// between two locators over the ellipsoid.
//
// The distance is the central angle times a mean radius of curvature taken
// at a few points along the great circle, with a correction near the
// antipode where that mean breaks down. The constants below are the ones
// the logger has always used; results are compared against them, so they
// are kept exactly.

#include <string_view>

namespace zentrel::grid {

namespace ellipsoid {
inline constexpr double EquatorialKm = 6378.14;    // a
inline constexpr double PolarKm = 6356.755;        // b
inline constexpr double AntipodalThreshold = 0.014; // k1
inline constexpr double AntipodalCorrection = 1.8;  // k2
inline constexpr int PathPoints = 4;                // n
} // namespace ellipsoid

inline constexpr double MilesPerKm = 0.62138;
// Outside these limits the azimuth means nothing (same spot, or antipode).
inline constexpr double FarLimitKm = 20003.5;
inline constexpr double NearLimitKm = 0.5;

struct GridPosition {
    bool valid = false;
    double longitude = 0; // degrees, east positive
    double latitude = 0;  // degrees, north positive
};

// Centre of a 2-, 4- or 6-character locator (any case). Anything else,
// including a character out of its range, gives valid = false.
GridPosition GridToPos(std::string_view locator);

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

GridPathResult GridPath(std::string_view from, std::string_view to);

// Kilometres rounded to the nearest whole number (halves up).
int wholeKm(double distanceKm);
// Whole miles from the already rounded kilometres, as the display shows them.
int wholeMiles(int km);
// Azimuth in whole degrees, 0..360 (360 from 359.5° on).
int wholeDegrees(double azimuth);

} // namespace zentrel::grid
