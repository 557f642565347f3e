#pragma once
// The layout files of the text maps, made here rather than drawn by hand:
// each region is a block of grid squares, two degrees of longitude a column
// (west at the left) and one degree of latitude a row (north at the top),
// written column by column as the maps read them. The demo folder holds the
// files written by `zentrel_map_layouts`; the logger writes any that is
// missing into the logging folder at start.

#include "logger/maps/grid_map.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zentrel::maps {

// The region a layout covers.
struct LayoutShape {
    int westLongitude; // the west edge of the first column, even degrees
    int northLatitude; // the south edge of the first row, whole degrees
    int rows;          // per column
    int cells;         // in the file: the rows a map draws follow from it
};

LayoutShape layoutShape(MapType type);

// The 4-character locator of the square whose south-west corner is given.
std::string squareLocator(int longitude, int latitude);

// The file's text: one column a line, its cells from north to south, CR LF.
std::string generateLayoutText(MapType type);

// Writes the layout files that are missing or empty in `folder`; the
// operator's own files are left as they are. Returns the files written.
std::vector<std::filesystem::path> ensureMapLayouts(const std::filesystem::path& folder);

} // namespace zentrel::maps
