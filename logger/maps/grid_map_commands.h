#pragma once
// The grid maps' call-field commands: G/GM (the text grid map of the chosen
// type), GW/SG (the band's grid multipliers) and MV (the squares-and-route
// map). What each shows is worked out here from the session; the windows
// are asked for with signals and paint what they are handed.

#include "logger/maps/grid_map.h"
#include "logger/maps/map_view_content.h"

#include <QObject>

#include <filesystem>
#include <string>
#include <vector>

namespace zentrel::core {
class CoreSession;
class EntryLine;
} // namespace zentrel::core

namespace zentrel::maps {

// A text map ready to paint, with what is wrong with its layout file.
struct DrawnMap {
    TextMap map;
    std::vector<std::string> problems;
};

class MapCommands : public QObject {
    Q_OBJECT
public:
    // Takes G/GM, GW/SG and MV from the entry line's call field.
    MapCommands(core::CoreSession& session, core::EntryLine& entry, QObject* parent = nullptr);

    // G/GM, the "Grid Map" label: the map of the chosen type.
    void showGridMap();
    // GW/SG, the "144 Grids" label: the band's grid multipliers.
    void showBandGrids();
    // MV and its menu item: the squares-and-route map.
    void showMapView();

    // The band the maps and lists count: the band in use, else 50 MHz.
    std::string bandInUse() const;
    // The map of `type` from the logging folder's layout file and the log,
    // the whole log or the band in use as the settings say.
    DrawnMap drawMap(MapType type) const;
    // The band's grid multipliers as the list beside the log shows them.
    std::vector<std::string> bandGridLines() const;
    // The tracking file beside the open log; empty when no log is open.
    std::filesystem::path trackFile() const;
    // The squares-and-route map's content: the log's grids and the route so far.
    MapViewContent mapViewContentNow() const;

Q_SIGNALS:
    void gridMapWanted();
    // Lines for the list beside the log (code page text).
    void bandGridsShown(const std::vector<std::string>& lines);
    void mapViewWanted();

private:
    core::CoreSession& session_;
};

} // namespace zentrel::maps
