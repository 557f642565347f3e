#include "logger/maps/map_settings.h"

#include "formats/text_file.h"
#include "logger/core/logger_options.h"

#include <algorithm>

namespace zentrel::maps {

MapType storedMapType(const core::LoggerOptions& options) { return static_cast<MapType>(options.gridMapRegion()); }

void storeMapType(core::LoggerOptions& options, MapType type) { options.setGridMapRegion(static_cast<int>(type)); }

bool storedByLog(const core::LoggerOptions& options) { return options.gridMapByLog(); }

void storeByLog(core::LoggerOptions& options, bool byLog) { options.setGridMapByLog(byLog); }

const std::vector<std::string>& mapFontSizes(MapType type)
{
    static const std::vector<std::string> regional{"8", "9", "10", "11", "12"};
    static const std::vector<std::string> us{"7.5", "8", "9"};
    return type == MapType::UnitedStates ? us : regional;
}

std::string storedMapFont(const core::LoggerOptions& options, MapType type)
{
    const std::string stored = type == MapType::UnitedStates ? options.naGridMapFont() : options.gridMapFont();
    const auto& sizes = mapFontSizes(type);
    return std::find(sizes.begin(), sizes.end(), stored) != sizes.end() ? stored : sizes.front();
}

void storeMapFont(core::LoggerOptions& options, MapType type, const std::string& size)
{
    if (type == MapType::UnitedStates)
        options.setNaGridMapFont(size);
    else
        options.setGridMapFont(size);
}

} // namespace zentrel::maps
