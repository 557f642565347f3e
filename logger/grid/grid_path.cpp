#include "logger/grid/grid_path.h"

#include <cmath>
#include <string>

namespace zentrel::grid {

namespace {

const double Pi = 4.0 * std::atan(1.0);

// Clamps instead of failing: rounding can push a cosine a hair past ±1.
double arcCos(double x)
{
    if (x >= 1)
        return 0;
    if (x <= -1)
        return Pi;
    return Pi / 2 - std::atan(x / std::sqrt(1 - x * x));
}

struct Radii {
    double r1, r2, r3, r4, t, u, v;
};

Radii deriveRadii()
{
    using namespace ellipsoid;
    const double a = EquatorialKm;
    const double b = PolarKm;
    const double c = a * a / b;
    Radii r{};
    r.r1 = (a * a / b + b * b / a) / 2;
    r.r2 = c - r.r1;
    r.r3 = (a + c) / 2;
    r.r4 = c - r.r3;
    r.t = Pi * (2 * r.r1 / a - 1);
    r.u = a - r.r1;
    const double e = (1 - r.r1 / a) * 2 * Pi;
    r.v = e * e;
    return r;
}

} // namespace

GridPathResult gridPath(std::string_view from, std::string_view to)
{
    using namespace ellipsoid;
    GridPathResult result;
    const GridPosition p1 = locatorToPosition(from);
    const GridPosition p2 = locatorToPosition(to);
    if (!p1.valid || !p2.valid)
        return result;

    const Radii r = deriveRadii();
    const double rad = Pi / 180;
    const double lambda1 = p1.longitude * rad;
    const double phi1 = p1.latitude * rad;
    const double lambda2 = p2.longitude * rad;
    const double phi2 = p2.latitude * rad;
    const double dLambda = lambda2 - lambda1;

    const double s1 = std::sin(phi1);
    const double s2 = std::sin(phi2);
    const double c1 = std::cos(phi1);
    const double c2 = std::cos(phi2);
    const double cd = std::cos(dLambda);

    const double x = s2 * s1 + cd * c2 * c1;
    const double d = arcCos(x);
    const double ca = std::fabs(x) < 1 ? (c1 * s2 - cd * s1 * c2) / std::sqrt(1 - x * x) : 0;
    double z = arcCos(ca);

    // Mean radius of curvature at the midpoints of n equal pieces of the path,
    // each weighted by the local direction of travel.
    const double step = d / PathPoints;
    double t = -step / 2;
    double sum = 0;
    for (int i = 0; i < PathPoints; ++i) {
        t += step;
        const double y = s1 * std::cos(t) + ca * c1 * std::sin(t);
        const double theta = arcCos(y);
        double q = 0;
        if (theta != 0)
            q = std::sin(z) * c1 / std::sin(theta);
        double alpha = Pi / 2 * q;
        if (std::fabs(q) < 1)
            alpha = std::atan(q / std::sqrt(1 - q * q));
        const double w = std::cos(2 * theta);
        const double m = r.r1 + w * r.r2;
        const double nn = r.r3 + w * r.r4;
        sum += (m + nn) / 2 + std::cos(2 * alpha) * (m - nn) / 2;
    }
    const double rm = sum / PathPoints;

    double corr = 0;
    if (d - r.t > 0)
        corr = (rm - r.r1) * (d - r.t) * (d - r.t) / r.v;
    const double g = std::sin((EquatorialKm - rm) * Pi / r.u);
    const double h = (1 - g * AntipodalThreshold) * r.t;
    if (d > h)
        corr += std::sin(Pi * std::sqrt((Pi - d) / (Pi - h))) * g * AntipodalCorrection;

    const double distance = d * (rm - corr);
    if (distance < NearLimitKm || distance > FarLimitKm)
        z = 0;
    else if ((Pi - std::fabs(dLambda)) * dLambda < 0)
        z = 2 * Pi - z; // the target lies to the west

    if (!std::isfinite(distance) || !std::isfinite(z)) {
        result.status = PathStatus::CalculationError;
        return result;
    }
    result.status = PathStatus::Ok;
    result.distanceKm = distance;
    result.azimuth = z;
    return result;
}

PathFigures pathFigures(std::string_view from, std::string_view to)
{
    PathFigures figures;
    const GridPathResult there = gridPath(from, to);
    const GridPathResult back = gridPath(to, from);
    figures.status = there.status != PathStatus::Ok ? there.status : back.status;
    if (figures.status != PathStatus::Ok)
        return figures;
    figures.km = wholeKm(there.distanceKm);
    figures.miles = wholeMiles(figures.km);
    figures.heading = wholeDegrees(there.azimuth);
    figures.reciprocal = wholeDegrees(back.azimuth);
    return figures;
}

int wholeKm(double distanceKm)
{
    return static_cast<int>(std::floor(distanceKm + 0.5));
}

int wholeMiles(int km)
{
    return static_cast<int>(std::floor(MilesPerKm * km + 0.5));
}

int wholeDegrees(double azimuth)
{
    return static_cast<int>(std::floor(azimuth * 180 / Pi + 0.5));
}

} // namespace zentrel::grid
