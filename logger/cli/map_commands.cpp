#include "logger/cli/map_commands.h"

#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/log_book.h"
#include "logger/core/scoring.h"
#include "logger/maps/grid_map.h"
#include "logger/maps/map_layouts.h"
#include "logger/maps/route.h"
#include "platform/console_dialogs.h"

#include <optional>

namespace zentrel::cli {

const char* const MapUsage =
    "  map LOG.rlg [--band BAND] [--region east|mid|west|us]\n"
    "                   the text grid map of the log as the logger draws it (the\n"
    "                   United States map unless --region says otherwise): worked\n"
    "                   locators in square brackets, e.g. [FN31]; with --band only\n"
    "                   that band's QSOs count, else the whole log. The layout file\n"
    "                   of the log's folder is used, the built-in one when missing\n"
    "  gpx TRACK.trk [OUT.gpx]\n"
    "                   the tracking file's route as a GPX 1.1 track (OUT, or the\n"
    "                   tracking file's name with .gpx); damaged lines are left out\n"
    "                   and counted on standard error\n";

namespace {

std::optional<maps::MapType> regionFromWord(const std::string& word)
{
    const std::string w = formats::toLowerAscii(word);
    if (w == "east")
        return maps::MapType::East;
    if (w == "mid")
        return maps::MapType::Mid;
    if (w == "west")
        return maps::MapType::West;
    if (w == "us")
        return maps::MapType::UnitedStates;
    return std::nullopt;
}

int map(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string logArg;
    std::optional<std::string> band;
    maps::MapType type = maps::MapType::UnitedStates;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--band" || a == "--region") && i + 1 >= args.size()) {
            err << "zentrel map: " << a << " needs a value\n";
            return 2;
        }
        if (a == "--band") {
            band = args[++i];
            if (core::bandIndex(*band) == 0) {
                err << "zentrel map: \"" << *band << "\" is no band name (50, 144, 222, 432, 903, 1296, ..., 10368, 24G, ..., Laser)\n";
                return 2;
            }
        } else if (a == "--region") {
            const auto region = regionFromWord(args[++i]);
            if (!region) {
                err << "zentrel map: the region is east, mid, west or us, not \"" << args[i] << "\"\n";
                return 2;
            }
            type = *region;
        } else if (logArg.empty() && !a.starts_with("--")) {
            logArg = a;
        } else {
            err << "zentrel map: unexpected argument \"" << a << "\"\n";
            return 2;
        }
    }
    if (logArg.empty()) {
        err << "zentrel map: give a log file, e.g. zentrel map june.rlg --band 144\n";
        return 2;
    }
    const std::filesystem::path file(logArg);
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    platform::ConsoleDialogs dialogs(err);
    core::LogBook book(folder, dialogs);
    const auto loaded = book.readWithoutRepair(file.filename().string());
    using Outcome = core::LogBook::LoadResult::Outcome;
    if (loaded.outcome == Outcome::Unreadable)
        return 2;
    if (loaded.outcome == Outcome::NoData) {
        err << "zentrel map: " << logArg << " holds no log\n";
        return 2;
    }

    // Read, never written: a folder without the layout gets the one the
    // logger would write there at start.
    const auto layoutPath = formats::resolveInFolder(folder, maps::mapInfo(type).fileName);
    const maps::LayoutCells layout = formats::isMissingOrEmpty(layoutPath)
                                         ? maps::readLayoutText(maps::generateLayoutText(type), type)
                                         : maps::readLayoutFile(folder, type);
    for (const std::string& problem : layout.problems)
        err << "zentrel map: " << problem << '\n';

    maps::MapRequest request;
    request.type = type;
    request.byLog = !band;
    // Without --band the map is of the log, and its footer counts the band
    // the logger would be on after loading it: that of the last QSO.
    request.band = band ? *band : (loaded.band.empty() ? std::string(core::BandNames[1]) : loaded.band);
    const core::Totals totals = core::computeTotals(book.lines(), book.contestCode());
    if (const int index = core::bandIndex(request.band); index != 0)
        request.bandMultCount = totals.bandMultCount[static_cast<std::size_t>(index)];
    const auto worked = maps::workedLocators(book.qsoLines(), band);
    out << maps::plainMapText(maps::drawTextMap(request, layout, worked));
    return loaded.partlyLoaded ? 1 : 0;
}

int gpx(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2 && args.size() != 3) {
        err << "zentrel gpx: give a tracking file, e.g. zentrel gpx june.trk [june.gpx]\n";
        return 2;
    }
    const std::filesystem::path track(args[1]);
    const std::filesystem::path target = args.size() == 3 ? std::filesystem::path(args[2]) : maps::gpxFileOf(track);
    const maps::GpxExport result = maps::exportRouteAsGpx(track, target);
    if (result.badLines > 0)
        err << "zentrel gpx: " << result.badLines << " damaged lines of " << track.string() << " left out\n";
    if (!result.written) {
        err << "zentrel gpx: " << result.error << '\n';
        return 2;
    }
    out << target.string() << '\n';
    return 0;
}

} // namespace

int runMapCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return -1;
    if (args[0] == "map")
        return map(args, out, err);
    if (args[0] == "gpx")
        return gpx(args, out, err);
    return -1;
}

} // namespace zentrel::cli
