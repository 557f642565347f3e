#pragma once
// Coastlines and country, state and province borders for the graphical map,
// from the Digital Chart of the World as Debian ships it for GMT (package
// gmt-dcw): one netCDF file holding, per country and per state, a list of
// outline points packed into 16-bit numbers.
//
// The map works without it: a missing or unreadable file gives no lines and
// says why.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zentrel::maps {

inline constexpr const char* DefaultBorderFile = "/usr/share/gmt-dcw/dcw-gmt.nc";

struct BorderLine {
    enum class Kind { Country, State };
    Kind kind = Kind::Country;
    std::string code;                               // "US", "USNJ", "CAON"
    std::vector<std::pair<double, double>> points;  // longitude (-180..180), latitude
};

struct BorderData {
    std::vector<BorderLine> lines;
    std::string problem; // why there are none; empty when read
};

// The file the map reads: $ZENTREL_BORDER_DATA when set, else the
// package's.
std::filesystem::path borderFile();

// The United States, Canada and Mexico with the states and provinces of
// the first two. Points closer than `minimumDegrees` to the last kept one
// are left out: the map never shows them apart, and the whole continent at
// full detail is millions of points.
BorderData readBorders(const std::filesystem::path& file, double minimumDegrees = 0.01);

} // namespace zentrel::maps
