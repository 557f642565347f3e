#pragma once
// What the grid maps keep in the settings file: the map last shown, by band
// or by log, and the two font sizes.

#include "logger/maps/grid_map.h"

#include <string>
#include <vector>

namespace zentrel::core {
class LoggerOptions;
}

namespace zentrel::maps {

MapType storedMapType(const core::LoggerOptions& options);
void storeMapType(core::LoggerOptions& options, MapType type);

// "Log" maps the whole log; any other value the band in use.
bool storedByLog(const core::LoggerOptions& options);
void storeByLog(core::LoggerOptions& options, bool byLog);

// The font sizes a map offers, as their menu shows them ("8", "7.5"...).
const std::vector<std::string>& mapFontSizes(MapType type);
// The stored size of the map's font; empty or unknown is the smallest.
std::string storedMapFont(const core::LoggerOptions& options, MapType type);
void storeMapFont(core::LoggerOptions& options, MapType type, const std::string& size);

} // namespace zentrel::maps
