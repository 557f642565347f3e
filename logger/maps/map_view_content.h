#pragma once
// What the graphical grid map shows, gathered from the log, the own grid and
// the tracking file: the worked squares (by band or by log, as the text
// maps), the activated squares, the current one and the route driven.

#include "formats/track_file.h"

#include <optional>
#include <utility>
#include <span>
#include <string>
#include <vector>

namespace zentrel::maps {

// The rover on the road: where it is, where it heads, the grid line ahead
// (from one end to the other; both ends the same at a corner).
struct RoadOnMap {
    double latitude = 0, longitude = 0;
    std::optional<double> course;
    std::optional<std::pair<std::pair<double, double>, std::pair<double, double>>> lineAhead; // (lon, lat) ends
};

struct MapViewContent {
    std::vector<std::string> worked;    // 4-character locators
    std::vector<std::string> activated; // the rover's own squares
    std::string current;                // the own grid as shown, may be empty
    std::vector<formats::TrackSample> route;
    int badRouteLines = 0;
    bool byLog = false;
    std::string band;
    std::optional<RoadOnMap> road;
    std::vector<std::string> planned; // the route plan's grids, also without a position
};

// `band` is the band in use; only its QSOs count unless `byLog`.
MapViewContent mapViewContent(std::span<const std::string> qsoLines, bool byLog, const std::string& band,
                              const std::string& currentGrid, const formats::TrackReading& route);

// The south-west corner of a locator's square (its first four characters);
// nothing for text that is no locator.
struct SquareCorner {
    double west = 0;
    double south = 0;
};
std::optional<SquareCorner> squareCorner(std::string_view locator);

} // namespace zentrel::maps
