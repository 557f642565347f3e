#pragma once
// The units distances, speeds and heights are shown in, and distances on a
// sphere of the earth's mean radius: short hops between GPS fixes and along
// the road, where the ellipsoid of the beam headings (grid_path.h) would
// add nothing but work.

namespace zentrel::grid {

inline constexpr double MilesPerKm = 0.62138;
inline constexpr double KmPerHourPerKnot = 1.852;
inline constexpr double MphPerKnot = 1.1508;
inline constexpr double FeetPerMetre = 3.28084;
inline constexpr double KmPerDegree = 111.19493; // mean earth radius 6371 km

// Kilometres between two positions (degrees, north and east positive)
// along the great circle.
double greatCircleKm(double latitude1, double longitude1, double latitude2, double longitude2);

} // namespace zentrel::grid
