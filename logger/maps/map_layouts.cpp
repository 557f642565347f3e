#include "logger/maps/map_layouts.h"

#include "formats/text_file.h"

namespace zentrel::maps {

LayoutShape layoutShape(MapType type)
{
    // The cell counts follow the maps' row rule: the regional maps take
    // floor(cells / 11) rows (one more for the middle map) in twelve
    // columns, so the last column holds only what is left over - the top of
    // Maine in the east, the Rockies' eastern edge in the west. The United
    // States map takes floor(cells / 30) rows in thirty full columns.
    switch (type) {
    case MapType::East: return {-90, 47, 23, 11 * 23 + 4};       // EM5x..FN6x, 47N..25N
    case MapType::Mid: return {-108, 48, 23, 11 * 22 + 10};      // DN6x..EN6x, 48N..26N
    case MapType::West: return {-126, 48, 18, 11 * 18 + 10};     // CN7x..DN8x, 48N..31N
    case MapType::UnitedStates: return {-126, 48, 24, 30 * 24}; // CN7x..FN6x, 48N..25N
    }
    return {-126, 48, 24, 30 * 24};
}

std::string squareLocator(int longitude, int latitude)
{
    const int lon = longitude + 180;
    const int lat = latitude + 90;
    std::string locator;
    locator += static_cast<char>('A' + lon / 20);
    locator += static_cast<char>('A' + lat / 10);
    locator += static_cast<char>('0' + (lon % 20) / 2);
    locator += static_cast<char>('0' + lat % 10);
    return locator;
}

std::string generateLayoutText(MapType type)
{
    const LayoutShape shape = layoutShape(type);
    std::string text;
    int written = 0;
    for (int column = 0; written < shape.cells; ++column) {
        std::string line;
        for (int row = 0; row < shape.rows && written < shape.cells; ++row, ++written) {
            if (!line.empty())
                line += ',';
            line += squareLocator(shape.westLongitude + 2 * column, shape.northLatitude - row);
        }
        text += line + "\r\n";
    }
    return text;
}

std::vector<std::filesystem::path> ensureMapLayouts(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> written;
    for (MapType type : {MapType::East, MapType::Mid, MapType::West, MapType::UnitedStates}) {
        const auto path = formats::resolveInFolder(folder, mapInfo(type).fileName);
        if (!formats::isMissingOrEmpty(path))
            continue;
        if (formats::replaceAtomically(path, generateLayoutText(type)))
            written.push_back(path);
    }
    return written;
}

} // namespace zentrel::maps
