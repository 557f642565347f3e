#pragma once
// Coastlines and country, state and province borders for the graphical map,
// from the Digital Chart of the World as Debian ships it for GMT (package
// gmt-dcw): one netCDF file holding, per country and per state, a list of
// outline points packed into 16-bit numbers.
//
// The map works without it: a missing or unreadable file gives no lines and
// says why.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentrel::maps {

inline constexpr const char* DefaultBorderFile = "/usr/share/gmt-dcw/dcw-gmt.nc";

// Longitude (-180..180) and latitude. Single precision is a metre or two
// on this continent, far finer than the data, in half the memory.
using BorderPoint = std::pair<float, float>;

struct BorderLine {
    enum class Kind { Country, State };
    Kind kind = Kind::Country;
    std::string code; // "US", "USNJ", "CAON"
    std::vector<BorderPoint> points;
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

// The outlines as text, one outline a line: C (a country's) or S (a
// state's), its code, then its points as longitude,latitude to a thousandth
// of a degree:
//   S USDE -75.789,39.723 -75.788,39.65 ...
// What `zentrel borders` prints and the map reads, so that the reader and
// the libraries behind it stay out of the logger.
void writeBordersText(std::ostream& out, const BorderData& data);
// The outlines of that text (whole lines; it may come a piece at a time),
// added to `data`. A line that cannot be read is left out; returns how many
// were.
int appendBordersText(std::string_view text, BorderData& data);

} // namespace zentrel::maps
