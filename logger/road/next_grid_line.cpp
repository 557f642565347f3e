#include "logger/road/next_grid_line.h"

#include <cmath>
#include <numbers>

namespace zentrel::road {

namespace {

constexpr int Columns = 180; // 2° of longitude each
constexpr int Rows = 180;    // 1° of latitude each
// A course component smaller than this is no movement that way (cos 90°
// is 6e-17, not 0).
constexpr double Still = 1e-9;

std::string squareName(int column, int row)
{
    return {static_cast<char>('A' + column / 10), static_cast<char>('A' + row / 10),
            static_cast<char>('0' + column % 10), static_cast<char>('0' + row % 10)};
}

int columnOf(double longitude) { return static_cast<int>(std::floor((longitude + 180.0) / 2.0)); }
int rowOf(double latitude) { return static_cast<int>(std::floor(latitude + 90.0)); }

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

std::optional<std::string> squareOf(double latitude, double longitude)
{
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || latitude < -90 || latitude >= 90 ||
        longitude < -180 || longitude >= 180)
        return std::nullopt;
    const int column = columnOf(longitude), row = rowOf(latitude);
    if (column < 0 || column >= Columns || row < 0 || row >= Rows)
        return std::nullopt;
    return squareName(column, row);
}

std::optional<NextGridLine> nextGridLine(double latitude, double longitude, double courseDegrees,
                                         double speedKnots)
{
    if (!std::isfinite(courseDegrees) || !std::isfinite(speedKnots) || speedKnots < MinimumMovingKnots)
        return std::nullopt;
    const auto grid = squareOf(latitude, longitude);
    if (!grid)
        return std::nullopt;
    const int column = columnOf(longitude), row = rowOf(latitude);
    const double south = row - 90.0, north = south + 1.0;
    const double west = column * 2.0 - 180.0, east = west + 2.0;
    const double course = radians(std::fmod(std::fmod(courseDegrees, 360.0) + 360.0, 360.0));
    const double towardsNorth = std::cos(course), towardsEast = std::sin(course);
    const double kmPerDegreeEast = KmPerDegree * std::cos(radians(latitude));

    // Kilometres to the line of latitude and to the line of longitude ahead,
    // and the step each makes in the square's row or column.
    std::optional<double> toLatitudeLine, toLongitudeLine;
    int rowStep = 0, columnStep = 0;
    if (towardsNorth > Still && north < 90.0) {
        toLatitudeLine = (north - latitude) * KmPerDegree / towardsNorth;
        rowStep = 1;
    } else if (towardsNorth < -Still && south > -90.0) {
        toLatitudeLine = (latitude - south) * KmPerDegree / -towardsNorth;
        rowStep = -1;
    }
    if (kmPerDegreeEast > 1e-6) {
        if (towardsEast > Still) {
            toLongitudeLine = (east - longitude) * kmPerDegreeEast / towardsEast;
            columnStep = 1;
        } else if (towardsEast < -Still) {
            toLongitudeLine = (longitude - west) * kmPerDegreeEast / -towardsEast;
            columnStep = -1;
        }
    }
    if (!toLatitudeLine && !toLongitudeLine)
        return std::nullopt;

    double km = 0;
    int nextRow = row, nextColumn = column;
    if (toLatitudeLine && toLongitudeLine && std::abs(*toLatitudeLine - *toLongitudeLine) <= CornerKm) {
        km = std::min(*toLatitudeLine, *toLongitudeLine);
        nextRow += rowStep;
        nextColumn += columnStep;
    } else if (toLatitudeLine && (!toLongitudeLine || *toLatitudeLine < *toLongitudeLine)) {
        km = *toLatitudeLine;
        nextRow += rowStep;
    } else {
        km = *toLongitudeLine;
        nextColumn += columnStep;
    }
    // Across the 180° meridian the columns go round.
    nextColumn = (nextColumn + Columns) % Columns;
    if (nextRow < 0 || nextRow >= Rows)
        return std::nullopt;
    km = std::max(km, 0.0);
    const double kmPerSecond = speedKnots * KmPerHourPerKnot / 3600.0;
    return NextGridLine{*grid, squareName(nextColumn, nextRow), km, std::lround(km / kmPerSecond)};
}

} // namespace zentrel::road
