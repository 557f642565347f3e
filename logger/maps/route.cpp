#include "logger/maps/route.h"

#include "formats/gpx.h"
#include "formats/text_file.h"

namespace zentrel::maps {

namespace {

std::filesystem::path withExtension(const std::filesystem::path& file, const char* extension)
{
    std::string name = file.filename().string();
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    std::filesystem::path result = file;
    return result.replace_filename(name + extension);
}

} // namespace

std::filesystem::path trackFileOf(const std::filesystem::path& logFile) { return withExtension(logFile, ".trk"); }

std::filesystem::path gpxFileOf(const std::filesystem::path& trackFile) { return withExtension(trackFile, ".gpx"); }

RouteReading readRoute(const std::filesystem::path& trackFile)
{
    RouteReading reading;
    std::error_code ec;
    if (trackFile.empty() || !std::filesystem::exists(trackFile, ec))
        return reading;
    auto text = formats::readWholeFile(trackFile);
    if (!text) {
        reading.error = text.error();
        return reading;
    }
    reading.track = formats::readTrackText(text.value());
    return reading;
}

GpxExport exportRouteAsGpx(const std::filesystem::path& trackFile, const std::filesystem::path& gpxFile)
{
    GpxExport result;
    std::error_code ec;
    if (!std::filesystem::exists(trackFile, ec)) {
        result.error = "There is no tracking file " + trackFile.string() + ".";
        return result;
    }
    const RouteReading route = readRoute(trackFile);
    result.samples = static_cast<int>(route.track.samples.size());
    result.badLines = static_cast<int>(route.track.badLines.size());
    if (!route.error.empty()) {
        result.error = route.error;
        return result;
    }
    if (route.track.samples.empty()) {
        result.error = "The tracking file " + trackFile.string() + " holds no position yet.";
        return result;
    }
    const std::string name = trackFile.stem().string();
    if (auto status = formats::replaceAtomically(gpxFile, formats::writeGpx(route.track.samples, name)); !status) {
        result.error = status.error();
        return result;
    }
    result.written = true;
    return result;
}

} // namespace zentrel::maps
