#include "logger/road/work_again.h"

#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/grid/grid_path.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace zentrel::road {

namespace {

std::string squareOfGrid(std::string_view grid)
{
    return formats::toUpperAscii(formats::trimBlanks(grid.substr(0, std::min<std::size_t>(4, grid.size()))));
}

// The call a station is known by: a rover's "/R" does not make it another.
std::string stationKey(std::string_view call)
{
    std::string key = formats::toUpperAscii(formats::trimBlanks(call));
    if (key.size() > 2 && key.ends_with("/R"))
        key.resize(key.size() - 2);
    return key;
}

struct Worked {
    std::string call, grid;
    std::set<int> bandsElsewhere, bandsHere; // band indexes
};

} // namespace

std::vector<WorkAgainStation> workAgainList(const std::vector<std::string>& logLines, std::string_view ownGrid,
                                            const std::vector<formats::GoodCallsRecord>& goodCalls)
{
    const std::string here = squareOfGrid(ownGrid);
    std::map<std::string, Worked> worked;
    for (std::size_t i = 2; i < logLines.size(); ++i) {
        const formats::LogLine line(logLines[i]);
        const std::string call = line.call();
        const int band = core::bandIndex(line.band());
        if (call.empty() || band <= 0)
            continue;
        Worked& w = worked[stationKey(call)];
        w.call = call;
        if (!line.grid().empty())
            w.grid = line.grid();
        (squareOfGrid(line.ownGrid()) == here ? w.bandsHere : w.bandsElsewhere).insert(band);
    }

    std::vector<WorkAgainStation> list;
    const auto place = [&](WorkAgainStation station) {
        const grid::GridPathResult path = grid::gridPath(ownGrid, station.grid);
        if (path.status == grid::PathStatus::Ok) {
            station.km = grid::wholeKm(path.distanceKm);
            station.heading = grid::wholeDegrees(path.azimuth) % 360;
        }
        list.push_back(std::move(station));
    };
    for (const auto& [key, w] : worked) {
        WorkAgainStation station{w.call, w.grid, {}, false};
        for (const int band : w.bandsElsewhere)
            if (!w.bandsHere.contains(band))
                station.bands.emplace_back(core::BandNames[static_cast<std::size_t>(band)]);
        if (!station.bands.empty())
            place(std::move(station));
    }
    std::set<std::string> seen;
    for (const auto& record : goodCalls) {
        const std::string key = stationKey(record.call);
        if (key.empty() || worked.contains(key) || !seen.insert(key).second)
            continue;
        WorkAgainStation station{record.call, record.grid, {}, true};
        const formats::BandSlots slots = formats::bandSlotsIn(record.bands);
        for (std::size_t slot = 0; slot < formats::GoodCallsSlotCount; ++slot)
            if (slots.test(slot))
                station.bands.emplace_back(formats::GoodCallsBandNames[slot]);
        place(std::move(station));
    }
    // Nearest first; a station without a position goes last.
    std::stable_sort(list.begin(), list.end(), [](const WorkAgainStation& a, const WorkAgainStation& b) {
        const long ka = a.km < 0 ? 1L << 30 : a.km, kb = b.km < 0 ? 1L << 30 : b.km;
        if (ka != kb)
            return ka < kb;
        return a.call < b.call;
    });
    return list;
}

std::string workAgainLine(const WorkAgainStation& station, bool kilometres)
{
    std::string bands;
    for (const auto& band : station.bands)
        bands += (bands.empty() ? "" : " ") + band;
    char distance[48] = "";
    if (station.km >= 0) {
        const int shown = kilometres ? station.km : grid::wholeMiles(station.km);
        std::snprintf(distance, sizeof distance, "%6d %s  hdg %3d", shown, kilometres ? "km" : "mi", station.heading);
    }
    char text[160];
    std::snprintf(text, sizeof text, "%-10s %-6s %-22s%s%s", station.call.c_str(), station.grid.c_str(), bands.c_str(),
                  distance, station.fromGoodCalls ? "  (earlier contests)" : "");
    return text;
}

} // namespace zentrel::road
