#include "logger/maps/map_view_content.h"

#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/grid/grid_path.h"
#include "logger/maps/grid_map.h"

#include <set>

namespace zentrel::maps {

MapViewContent mapViewContent(std::span<const std::string> qsoLines, bool byLog, const std::string& band,
                              const std::string& currentGrid, const formats::TrackReading& route)
{
    MapViewContent content;
    content.byLog = byLog;
    content.band = band;
    content.worked = workedLocators(qsoLines, byLog ? std::nullopt : std::optional<std::string>(band));
    std::set<std::string> seen;
    for (const std::string& text : qsoLines) {
        std::string own = formats::toUpperAscii(formats::trimBlanks(formats::LogLine::columns(text, 45, 48)));
        if (!own.empty() && seen.insert(own).second)
            content.activated.push_back(std::move(own));
    }
    content.current = currentGrid;
    content.route = route.samples;
    content.badRouteLines = static_cast<int>(route.badLines.size());
    return content;
}

std::optional<SquareCorner> squareCorner(std::string_view locator)
{
    if (locator.size() < 4)
        return std::nullopt;
    const grid::GridPosition centre = grid::locatorToPosition(locator.substr(0, 4));
    if (!centre.valid)
        return std::nullopt;
    return SquareCorner{centre.longitude - 1, centre.latitude - 0.5};
}

} // namespace zentrel::maps
