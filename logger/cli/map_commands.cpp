/*
 * Prints grid maps, grid multipliers and border outlines, and exports a tracking file as GPX. The
 * two log commands take the same path: parse the words, read the log through readLog without
 * repairing it, settle on a band, then let the maps library do the work. The log's book and its
 * dialogs stay alive in one ReadLog while the result is made. Status 2 means wrong arguments or a
 * failed read or export; 1 means a log loaded in part, or borders that could not be read or
 * written.
 */
#include "logger/cli/map_commands.h"

#include "logger/cli/output_check.h"

#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/log_book.h"
#include "logger/core/scoring.h"
#include "logger/maps/border_data.h"
#include "logger/maps/grid_lists.h"
#include "logger/maps/grid_map.h"
#include "logger/maps/map_layouts.h"
#include "logger/maps/route.h"
#include "platform/console_dialogs.h"

#include <memory>
#include <optional>

namespace zentrel::cli {

namespace {

constexpr std::string_view MapUsage =
    "  map LOG.rlg [--band BAND] [--region east|mid|west|us]\n"
    "                   the text grid map of the log as the logger draws it (the\n"
    "                   United States map unless --region says otherwise): worked\n"
    "                   locators in square brackets, e.g. [FN31]; with --band only\n"
    "                   that band's QSOs count, else the whole log. The layout file\n"
    "                   of the log's folder is used, the built-in one when missing\n";

constexpr std::string_view GridsUsage =
    "  grids LOG.rlg [--band BAND]\n"
    "                   the band's grid multipliers as the logger lists them for GW\n"
    "                   in the call field (the band of the last QSO unless --band\n"
    "                   says otherwise)\n";

constexpr std::string_view GpxUsage =
    "  gpx TRACK.trk [OUT.gpx]\n"
    "                   the tracking file's route as a GPX 1.1 track (OUT, or the\n"
    "                   tracking file's name with .gpx); damaged lines are left out\n"
    "                   and counted on standard error\n";

constexpr std::string_view BordersUsage =
    "  borders [DATA.nc]\n"
    "                   the coastlines and the country, state and province lines the\n"
    "                   route map draws, one outline a line: C or S, its code, its\n"
    "                   points as longitude,latitude (from DATA, else Debian's\n"
    "                   gmt-dcw file); the logger reads its map borders this way\n";

std::optional<maps::MapType> regionFromWord(const std::string& word)
{
    // The word is lowered first, so "East" and "US" are accepted as well.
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

// A log read as the logger reads it, never repaired: the logger may be
// writing it at this moment.
struct ReadLog {
    std::filesystem::path folder;
    // The book is built on a reference to these dialogs. Holding both through pointers keeps their
    // addresses fixed when a ReadLog is moved into the optional that readLog returns, and the
    // order of the members has the book destroyed before the dialogs.
    std::unique_ptr<platform::ConsoleDialogs> dialogs;
    std::unique_ptr<core::LogBook> book;
    core::LogBook::LoadResult loaded;
};

// The log named by `logArg`, or nothing once the reason is on `err`.
std::optional<ReadLog> readLog(const char* command, const std::string& logArg, std::ostream& err)
{
    const std::filesystem::path file(logArg);
    ReadLog log;
    // A bare "june.rlg" has an empty parent path, which becomes "."; "logs/june.rlg" gives "logs".
    // The book gets the folder and the file name separately.
    log.folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    log.dialogs = std::make_unique<platform::ConsoleDialogs>(err);
    log.book = std::make_unique<core::LogBook>(log.folder, *log.dialogs);
    log.loaded = log.book->readWithoutRepair(file.filename().string());
    using Outcome = core::LogBook::LoadResult::Outcome;
    // Nothing is added to `err` here: the dialogs the book was given write there. The NoData case
    // below prints its own message.
    if (log.loaded.outcome == Outcome::Unreadable)
        return std::nullopt;
    if (log.loaded.outcome == Outcome::NoData) {
        err << "zentrel " << command << ": " << logArg << " holds no log\n";
        return std::nullopt;
    }
    return log;
}

// "--band BAND": the band name, or a message and nothing.
std::optional<std::string> bandArgument(const char* command, const std::vector<std::string>& args, std::size_t& i,
                                        std::ostream& err)
{
    if (i + 1 >= args.size()) {
        err << "zentrel " << command << ": --band needs a value\n";
        return std::nullopt;
    }
    // Steps the caller's index onto the value, so the caller's loop continues with the word after
    // it.
    const std::string& band = args[++i];
    // Since 0 stands for an unknown name, a band that leaves this function has an entry in the
    // band table.
    if (core::bandIndex(band) == 0) {
        err << "zentrel " << command << ": \"" << band
            << "\" is no band name (50, 144, 222, 432, 903, 1296, ..., 10368, 24G, ..., Laser)\n";
        return std::nullopt;
    }
    return band;
}

int map(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string logArg;
    std::optional<std::string> band;
    maps::MapType type = maps::MapType::UnitedStates;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Checked ahead of the branches, so the --region branch can step to the next word without
        // running off the end. For --band, bandArgument makes the same check itself.
        if (a == "--region" && i + 1 >= args.size()) {
            err << "zentrel map: " << a << " needs a value\n";
            return 2;
        }
        if (a == "--band") {
            band = bandArgument("map", args, i, err);
            if (!band)
                return 2;
        } else if (a == "--region") {
            const auto region = regionFromWord(args[++i]);
            if (!region) {
                err << "zentrel map: the region is east, mid, west or us, not \"" << args[i] << "\"\n";
                return 2;
            }
            type = *region;
        } else if (logArg.empty() && !a.starts_with("--")) {
            // The first bare word is the log. A second one, or an unknown word starting with two
            // dashes, falls through to the refusal below.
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
    const std::optional<ReadLog> log = readLog("map", logArg, err);
    if (!log)
        return 2;
    // These references reach into `log`, which has to stay in scope until the map is printed.
    const std::filesystem::path& folder = log->folder;
    const core::LogBook& book = *log->book;
    const core::LogBook::LoadResult& loaded = log->loaded;

    // Read, never written: a folder without the layout gets the one the
    // logger would write there at start.
    const auto layoutPath = formats::resolveInFolder(folder, maps::mapInfo(type).fileName);
    // The built-in layout is generated as text and then parsed, so the drawing code receives the
    // same kind of cells whichever source they came from.
    const maps::LayoutCells layout = formats::isMissingOrEmpty(layoutPath)
                                         ? maps::readLayoutText(maps::generateLayoutText(type), type)
                                         : maps::readLayoutFile(folder, type);
    // Problems in the layout are reported, but the map is still drawn from the cells that were
    // read.
    for (const std::string& problem : layout.problems)
        err << "zentrel map: " << problem << '\n';

    maps::MapRequest request;
    request.type = type;
    request.byLog = !band;
    // Without --band the map is of the log, and its footer counts the band
    // the logger would be on after loading it: that of the last QSO.
    request.band = band ? *band : (loaded.band.empty() ? std::string(core::BandNames[1]) : loaded.band);
    const core::Totals totals = core::computeTotals(book.lines(), book.contestCode());
    // The band may come from the log instead of a checked option, so its index is tested again.
    // With an unknown name the count keeps its default and entry 0 is not read.
    if (const int index = core::bandIndex(request.band); index != 0)
        request.bandMultCount = totals.bandMultCount[static_cast<std::size_t>(index)];
    // Passes `band`, not request.band: without --band it is empty, so the whole log's locators are
    // marked even though the footer names the last QSO's band.
    const auto worked = maps::workedLocators(book.qsoLines(), band);
    out << maps::plainMapText(maps::drawTextMap(request, layout, worked));
    // A partly loaded log still gives a map, and status 1 tells a script that it may be
    // incomplete.
    return loaded.partlyLoaded ? 1 : 0;
}

// GW in the call field, on a log file: the band's grid multipliers as the
// logger lists them beside the log.
int grids(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string logArg;
    std::optional<std::string> band;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--band") {
            band = bandArgument("grids", args, i, err);
            if (!band)
                return 2;
        } else if (logArg.empty() && !a.starts_with("--")) {
            logArg = a;
        } else {
            err << "zentrel grids: unexpected argument \"" << a << "\"\n";
            return 2;
        }
    }
    if (logArg.empty()) {
        err << "zentrel grids: give a log file, e.g. zentrel grids june.rlg --band 144\n";
        return 2;
    }
    const std::optional<ReadLog> log = readLog("grids", logArg, err);
    if (!log)
        return 2;
    // The band the logger is on after loading the log: that of the last QSO.
    const std::string shown =
        band ? *band : (log->loaded.band.empty() ? std::string(core::BandNames[1]) : log->loaded.band);
    // Unlike in the map, the fallback band limits the result itself: without --band the list
    // covers the last QSO's band, not the whole log. A log with no band falls back to entry 1 of
    // BandNames.
    out << "Grid multipliers on " << shown << ":\n";
    for (const std::string& line : maps::bandGridsList(maps::bandGridMults(log->book->qsoLines(), shown)))
        out << line << '\n';
    return log->loaded.partlyLoaded ? 1 : 0;
}

int gpx(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2 && args.size() != 3) {
        err << "zentrel gpx: give a tracking file, e.g. zentrel gpx june.trk [june.gpx]\n";
        return 2;
    }
    const std::filesystem::path track(args[1]);
    const std::filesystem::path target = args.size() == 3 ? std::filesystem::path(args[2]) : maps::gpxFileOf(track);
    // The target may be a name the user typed, so it is checked against the tracking file before
    // the export can write to it.
    if (refuseOverwrite("gpx", target, {track}, err))
        return 2;
    const maps::GpxExport result = maps::exportRouteAsGpx(track, target);
    // Reported before the check for success, so the count of damaged lines appears even when the
    // export then fails.
    if (result.badLines > 0)
        err << "zentrel gpx: " << result.badLines << " damaged lines of " << track.string() << " left out\n";
    if (!result.written) {
        err << "zentrel gpx: " << result.error << '\n';
        return 2;
    }
    // Prints the path used, which matters when it was derived from the tracking file's name.
    out << target.string() << '\n';
    return 0;
}

int borders(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() > 2) {
        err << "usage: zentrel borders [DATA.nc]\n";
        return 2;
    }
    const maps::BorderData data = maps::readBorders(args.size() == 2 ? std::filesystem::path(args[1]) : maps::borderFile());
    // Data that cannot be read gives status 1, while too many words give 2, so a caller can tell
    // the two apart.
    if (!data.problem.empty()) {
        err << "zentrel borders: " << data.problem << '\n';
        return 1;
    }
    maps::writeBordersText(out, data);
    // Output may still sit in the stream's buffer, where a full disk goes unnoticed. Flushing
    // forces it out, and the stream returned then shows a failure here or in an earlier write.
    if (!out.flush()) {
        err << "zentrel borders: the outlines could not be written\n";
        return 1;
    }
    return 0;
}

constexpr Command Commands[] = {
    {"map", MapUsage, map},
    {"grids", GridsUsage, grids},
    {"gpx", GpxUsage, gpx},
    {"borders", BordersUsage, borders},
};

} // namespace

// The group's span points at the array above, so a row added there joins this group with no other
// change here.
const CommandGroup MapCommands{"grid maps and the route", Commands};

} // namespace zentrel::cli
