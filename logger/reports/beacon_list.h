#pragma once
// The favourite beacons with the dial reading at which each is heard, as
// the pop-up list shows them.

#include <filesystem>
#include <string>
#include <vector>

namespace zentrel::reports {

inline constexpr const char* BeaconFileName = "Beacon.dat";

// The list's lines for the beacon file's contents: a heading, one line per
// pair of fields, and the closing hint.
std::vector<std::string> beaconListLines(const std::string& beaconFileText);

// Reads (creating it empty when missing) the logging folder's beacon file
// and returns the list's lines.
std::vector<std::string> beaconList(const std::filesystem::path& loggingFolder);

} // namespace zentrel::reports
