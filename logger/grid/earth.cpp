#include "logger/grid/earth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zentrel::grid {

double greatCircleKm(double latitude1, double longitude1, double latitude2, double longitude2)
{
    const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180.0; };
    const double p1 = radians(latitude1), p2 = radians(latitude2);
    const double dp = p2 - p1, dl = radians(longitude2 - longitude1);
    const double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2.0 * KmPerDegree * 180.0 / std::numbers::pi * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace zentrel::grid
