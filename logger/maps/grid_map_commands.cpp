#include "logger/maps/grid_map_commands.h"

#include "logger/core/bands.h"
#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/maps/grid_lists.h"
#include "logger/maps/map_settings.h"
#include "logger/maps/route.h"

#include <optional>

namespace zentrel::maps {

MapCommands::MapCommands(core::CoreSession& session, core::EntryLine& entry, QObject* parent)
    : QObject(parent), session_(session)
{
    auto& commands = entry.commands();
    commands.registerHandler(core::CallCommand::GridMap, [this](core::CommandInvocation&) { showGridMap(); });
    commands.registerHandler(core::CallCommand::GridWindow, [this](core::CommandInvocation&) { showBandGrids(); });
    commands.registerHandler(core::CallCommand::MapView, [this](core::CommandInvocation&) { showMapView(); });
}

void MapCommands::showGridMap() { Q_EMIT gridMapWanted(); }

void MapCommands::showBandGrids() { Q_EMIT bandGridsShown(bandGridLines()); }

void MapCommands::showMapView() { Q_EMIT mapViewWanted(); }

std::string MapCommands::bandInUse() const
{
    const std::string band = session_.bands().currentBandName();
    return band.empty() ? std::string(core::BandNames[1]) : band;
}

DrawnMap MapCommands::drawMap(MapType type) const
{
    const LayoutCells layout = readLayoutFile(session_.loggingFolder(), type);
    MapRequest request;
    request.type = type;
    request.byLog = storedByLog(session_.options());
    request.band = bandInUse();
    const int bandIndex = session_.bands().currentBand() >= 1 ? session_.bands().currentBand() : 1;
    request.bandMultCount = session_.totals().bandMultCount[static_cast<std::size_t>(bandIndex)];
    const auto qsos = session_.log().qsoLines();
    const auto worked = workedLocators(qsos, request.byLog ? std::nullopt : std::optional<std::string>(request.band));
    return {drawTextMap(request, layout, worked), layout.problems};
}

std::vector<std::string> MapCommands::bandGridLines() const
{
    return bandGridsList(bandGridMults(session_.log().qsoLines(), bandInUse()));
}

std::filesystem::path MapCommands::trackFile() const
{
    if (session_.log().logFileName().empty())
        return {};
    return trackFileOf(session_.log().logFilePath());
}

MapViewContent MapCommands::mapViewContentNow() const
{
    const RouteReading route = readRoute(trackFile());
    return mapViewContent(session_.log().qsoLines(), storedByLog(session_.options()), bandInUse(), session_.ownGrid(),
                          route.track);
}

} // namespace zentrel::maps
