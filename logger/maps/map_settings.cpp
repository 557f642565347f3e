#include "logger/maps/map_settings.h"

#include "formats/text_file.h"
#include "logger/core/logger_options.h"
#include "logger/core/settings_keys.h"

#include <algorithm>

namespace zentrel::maps {

namespace {

int fontKey(MapType type) { return type == MapType::UnitedStates ? core::key::NaGridMapFont : core::key::GridMapFont; }

} // namespace

MapType storedMapType(const core::LoggerOptions& options) { return mapTypeFromSetting(options.word(core::key::MapRegion)); }

void storeMapType(core::LoggerOptions& options, MapType type) { options.setWord(core::key::MapRegion, mapTypeSetting(type)); }

bool storedByLog(const core::LoggerOptions& options)
{
    return formats::trimBlanks(options.word(core::key::LastGridMap)) == "Log";
}

void storeByLog(core::LoggerOptions& options, bool byLog) { options.setWord(core::key::LastGridMap, byLog ? "Log" : "Band"); }

const std::vector<std::string>& mapFontSizes(MapType type)
{
    static const std::vector<std::string> regional{"8", "9", "10", "11", "12"};
    static const std::vector<std::string> us{"7.5", "8", "9"};
    return type == MapType::UnitedStates ? us : regional;
}

std::string storedMapFont(const core::LoggerOptions& options, MapType type)
{
    const std::string stored = formats::trimBlanks(options.word(fontKey(type)));
    const auto& sizes = mapFontSizes(type);
    return std::find(sizes.begin(), sizes.end(), stored) != sizes.end() ? stored : sizes.front();
}

void storeMapFont(core::LoggerOptions& options, MapType type, const std::string& size)
{
    options.setWord(fontKey(type), size);
}

} // namespace zentrel::maps
