#pragma once
// The rover's route as the tracking file keeps it: read back for the
// graphical map and exported as GPX for other mapping programs.

#include "formats/track_file.h"

#include <filesystem>
#include <string>

namespace zentrel::maps {

// The tracking file of a log: its name with ".trk" in place of ".rlg".
std::filesystem::path trackFileOf(const std::filesystem::path& logFile);

// The samples of a tracking file; a missing file is an empty route.
struct RouteReading {
    formats::TrackReading track;
    std::string error; // the file exists but could not be read
};
RouteReading readRoute(const std::filesystem::path& trackFile);

// The GPX file beside the tracking file: its name with ".gpx".
std::filesystem::path gpxFileOf(const std::filesystem::path& trackFile);

struct GpxExport {
    bool written = false;
    int samples = 0;
    int badLines = 0;
    std::string error; // why nothing was written
};
// Reads `trackFile` and writes its route to `gpxFile` whole (a temporary
// file renamed over it). A route without a sample writes nothing.
GpxExport exportRouteAsGpx(const std::filesystem::path& trackFile, const std::filesystem::path& gpxFile);

} // namespace zentrel::maps
