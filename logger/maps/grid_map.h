#pragma once
// The text grid maps: a block of 4-character locators laid out like the map
// of a region, read from a layout file of the logging folder, in which the
// worked locators stand out. The map is built here as lines of coloured runs
// at text columns, so the window, the printer and the command line draw the
// same thing.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::maps {

enum class MapType { East = 1, Mid = 2, West = 3, UnitedStates = 4 };

struct MapInfo {
    MapType type;
    const char* fileName;   // the layout file
    int capacity;           // cells the map can hold
    const char* regionName; // the white title of the heading
    const char* caption;    // the window caption
};

const MapInfo& mapInfo(MapType type);

// The cells of a layout file, numbered from 1 (element 0 is cell 1).
struct LayoutCells {
    std::vector<std::string> cells;
    // What is wrong with the file, each naming it; empty when nothing is.
    std::vector<std::string> problems;
};

// Reads the cells of a layout text (commas and line ends separate them).
// Cells beyond the map's capacity, and cells the layout would place beyond
// it, are left out; a cell that is neither a locator nor a short filler is
// drawn as far as it fits. Each is reported.
LayoutCells readLayoutText(std::string_view text, MapType type);
// The layout file of the folder (its name matched without regard to case).
LayoutCells readLayoutFile(const std::filesystem::path& folder, MapType type);

// The distinct received grids (first four characters, capitals) of the QSO
// lines, in log order; only those of `band` when one is given.
std::vector<std::string> workedLocators(std::span<const std::string> qsoLines,
                                        const std::optional<std::string>& band);

struct MapRun {
    int column = 1; // 1-based text column
    std::string text;
    bool white = false;
    bool worked = false; // a marked cell (white too)
    bool cell = false;   // a cell of the layout, marked or not
};
using MapLine = std::vector<MapRun>;

struct MapRequest {
    MapType type = MapType::UnitedStates;
    bool byLog = false;
    std::string band = "144";  // the band in use
    int bandMultCount = 0;     // its multipliers
};

struct TextMap {
    std::vector<MapLine> lines;
    int shown = 0; // marked cells
    std::string caption;
};

TextMap drawTextMap(const MapRequest& request, const LayoutCells& layout, const std::vector<std::string>& worked);

// The map as plain text: worked locators in square brackets ("[FN31]"),
// every run at its column or, when the one before runs past it, right after.
std::string plainMapText(const TextMap& map);

} // namespace zentrel::maps
