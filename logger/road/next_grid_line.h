#pragma once
// The grid line ahead of a moving rover: from a position, course and speed,
// the 4-character square it is in, the square it will enter next if it
// keeps its course, the distance to that square's edge and the time to it
// at the present speed.
//
// The course is followed as a straight line on a local flat map at the
// rover's latitude (a kilometre north is 1/111.195 of a degree, a
// kilometre east that divided by the cosine of the latitude). Over the
// width of one square this is within a fraction of a percent of the rhumb
// line, far better than a course that changes with every bend of the road.

#include "logger/grid/earth.h"

#include <optional>
#include <string>

namespace zentrel::road {

// Below this speed the rover stands: GPS course and speed are noise then.
inline constexpr double MinimumMovingKnots = 1.0;
// Two lines crossed within this distance of each other are a corner: the
// next square is the diagonal one.
inline constexpr double CornerKm = 0.05;
using grid::KmPerDegree;
using grid::KmPerHourPerKnot;

struct NextGridLine {
    std::string grid;  // the square the rover is in ("FN20")
    std::string next;  // the square ahead ("FN21")
    double km = 0;     // to the edge of `grid` on the course
    long seconds = 0;  // at the present speed, whole seconds
    bool operator==(const NextGridLine&) const = default;
};

// The 4-character square of a position (degrees, north and east positive);
// nothing outside -90..<90 and -180..<180.
std::optional<std::string> squareOf(double latitude, double longitude);

// Nothing when the rover stands (speed under MinimumMovingKnots), a value is
// not a finite number, the position is off the map, or the only line ahead
// is a pole (there is no square beyond it). The 180° meridian is an
// ordinary line: east of RO90 lies AO00.
std::optional<NextGridLine> nextGridLine(double latitude, double longitude, double courseDegrees,
                                         double speedKnots);

} // namespace zentrel::road
