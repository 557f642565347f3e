#include "logger/cli/zentrel_cli.h"

#include "logger/cli/companion_commands.h"
#include "logger/cli/gps_commands.h"

#include "formats/log_line.h"
#include "formats/station_file.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/log_book.h"
#include "logger/core/scoring.h"
#include "logger/core/version.h"
#include "logger/geo/grid_geometry.h"
#include "logger/geo/grid_path.h"
#include "logger/reports/adif_export.h"
#include "logger/reports/cabrillo_writer.h"
#include "logger/reports/summary.h"
#include "platform/clock.h"
#include "platform/console_dialogs.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

namespace zentrel::cli {

namespace {

constexpr const char* Usage =
    "usage: zentrel COMMAND ...\n"
    "\n"
    "commands:\n"
    "  path FROM TO     distance, beam heading and reciprocal heading between two\n"
    "                   Maidenhead locators (2, 4 or 6 characters)\n"
    "  score LOG.rlg    QSOs, dupes, multipliers, activated grids, points and\n"
    "                   score of a log file, then QSOs and multipliers of each\n"
    "                   band that holds QSOs (band counts include dupes)\n"
    "  cabrillo LOG.rlg [--category LIMITED|UNLIMITED]\n"
    "                   writes the Cabrillo entry (station call + .log) beside the\n"
    "                   log, from the station file RName.dat of that folder;\n"
    "                   without --category a rover that needs one is LIMITED\n"
    "  adif LOG.rlg [OUT]\n"
    "                   writes the ADIF export to OUT as given, or beside the log\n"
    "                   under the log's name with .ADI\n"
    "  summary LOG.rlg  writes the summary sheet (station call + .sum) beside the log\n"
    "  --help           this text\n"
    "  --version        the version\n"
    "\n"
    "The writing commands print the path of the file written.\n"
    "exit status: 0 done; 1 a log too long to load whole (score: only its first\n"
    "2512 lines count; the writing commands write nothing); 2 bad arguments, a log\n"
    "that cannot be read or holds no data, or a file that cannot be written\n";

int path(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 3) {
        err << "zentrel path: give two locators, e.g. zentrel path FN20jk EM69\n";
        return 2;
    }
    const std::string& from = args[1];
    const std::string& to = args[2];
    for (const std::string* grid : {&from, &to})
        if (!geo::GridToPos(*grid).valid) {
            err << "zentrel path: \"" << *grid << "\" is not a Maidenhead locator (2, 4 or 6 characters, e.g. FN20jk)\n";
            return 2;
        }
    platform::ConsoleDialogs dialogs(err);
    geo::GridGeometry geometry(dialogs);
    geometry.setCurrentGrid(from);
    geometry.CalcHeading(to);
    const int km = geometry.LastDistanceKm();
    out << km << " km " << geo::wholeMiles(km) << " mi heading " << geometry.labels().heading << " reciprocal "
        << geometry.labels().recip << '\n';
    return 0;
}

// A log read the way the logger reads it, so the figures are the ones the
// operator sees in the totals band; a damaged last line is left out and
// reported, and the file is left as it is.
struct LoadedLog {
    std::filesystem::path folder;
    std::unique_ptr<platform::ConsoleDialogs> dialogs;
    std::unique_ptr<core::LogBook> book;
    bool partly = false;
};

// Loads the log named by `argument`, or says why not and gives the exit status.
std::optional<LoadedLog> loadLog(const std::string& command, const std::string& argument, std::ostream& err,
                                 int& status)
{
    const std::filesystem::path file(argument);
    LoadedLog log;
    log.folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    log.dialogs = std::make_unique<platform::ConsoleDialogs>(err);
    log.book = std::make_unique<core::LogBook>(log.folder, *log.dialogs);
    // A log the logger may be writing at this moment is read, never repaired.
    const core::LogBook::LoadResult loaded = log.book->readWithoutRepair(file.filename().string());
    using Outcome = core::LogBook::LoadResult::Outcome;
    status = 2;
    if (loaded.outcome == Outcome::Unreadable)
        return std::nullopt; // the load has said why on the error stream
    if (loaded.outcome == Outcome::NoData) {
        err << "zentrel " << command << ": " << argument
            << (loaded.tornLines > 0 ? " holds no complete line" : " has 0 bytes") << "; there is no log to use\n";
        return std::nullopt;
    }
    status = 0;
    log.partly = loaded.partlyLoaded;
    return log;
}

// A report of part of a log would be taken for the whole entry.
bool refusePartLog(const std::string& command, const LoadedLog& log, const std::string& argument,
                   std::ostream& err)
{
    if (!log.partly)
        return false;
    err << "zentrel " << command << ": " << argument
        << " is too long to load whole; nothing was written, so that no report covers only part of the log\n";
    return true;
}

formats::StationRecord stationOf(const std::filesystem::path& folder)
{
    formats::StationRecord station = formats::defaultStationRecord();
    // An unreadable station file scores with the defaults.
    static_cast<void>(formats::loadStationFile(formats::resolveInFolder(folder, "RName.dat"), station));
    return station;
}

int score(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2) {
        err << "zentrel score: give one log file, e.g. zentrel score june.rlg\n";
        return 2;
    }
    int status = 0;
    const auto log = loadLog("score", args[1], err, status);
    if (!log)
        return status;
    const core::LogBook& book = *log->book;
    const core::Totals totals = core::GetQTotals(book.lines(), book.contestCode());
    out << "QSOs: " << totals.qsoTotal << '\n'
        << "Dupes: " << totals.dupeCount << '\n'
        << "Multipliers: " << totals.scoreMultipliers << '\n'
        << "Grids activated: " << totals.gridsActivated << '\n'
        << "Points: " << totals.points << '\n'
        << "Score: " << totals.score << '\n';
    for (int band = 1; band <= core::BandCount; ++band) {
        const auto i = static_cast<std::size_t>(band);
        if (totals.bandQsoCount[i] > 0)
            out << core::BandNames[i] << " QSOs " << totals.bandQsoCount[i] << " mults " << totals.bandMultCount[i]
                << '\n';
    }
    // The load has already warned; a script must not take the part for the whole.
    return log->partly ? 1 : 0;
}

int cabrillo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::optional<reports::RoverChoice> category;
    const bool withCategory = args.size() == 4 && args[2] == "--category";
    if (withCategory) {
        category = reports::roverChoiceFromWord(args[3]);
        if (!category) {
            err << "zentrel cabrillo: the category is LIMITED or UNLIMITED, not \"" << args[3] << "\"\n";
            return 2;
        }
    }
    if (args.size() != 2 && !withCategory) {
        err << "zentrel cabrillo: give one log file, e.g. zentrel cabrillo june.rlg --category LIMITED\n";
        return 2;
    }
    int status = 0;
    const auto log = loadLog("cabrillo", args[1], err, status);
    if (!log)
        return status;
    if (refusePartLog("cabrillo", *log, args[1], err))
        return 1;
    formats::StationRecord station = stationOf(log->folder);
    const core::Totals totals = core::GetQTotals(log->book->lines(), log->book->contestCode());
    const reports::CabrilloResult result =
        reports::writeCabrillo(*log->book, station, core::scoreCaptionsOf(totals).score, *log->dialogs, category);
    if (!result.written) {
        err << "zentrel cabrillo: " << result.file.string() << " was not written: " << result.error << '\n';
        return 2;
    }
    out << result.file.string() << '\n';
    return 0;
}

int adif(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2 && args.size() != 3) {
        err << "zentrel adif: give one log file and, if you like, the export's name, e.g. zentrel adif june.rlg\n";
        return 2;
    }
    int status = 0;
    const auto log = loadLog("adif", args[1], err, status);
    if (!log)
        return status;
    if (refusePartLog("adif", *log, args[1], err))
        return 1;
    const core::LogBook& book = *log->book;
    const std::string call = reports::adifStationCall(book, stationOf(log->folder).field(formats::StationCall));
    const reports::AdifExportSource source = reports::adifSourceOf(book, call);
    // A path the user gives is written as given; without one the export
    // goes beside the log under the name the window offers.
    const std::string name = args.size() == 3 ? args[2] : reports::defaultAdifName(book.logFileName());
    const reports::AdifExportResult result =
        args.size() == 3 ? reports::writeAdifFile(name, source, platform::SystemClock{})
                         : reports::writeAdifExport(log->folder, name, source, platform::SystemClock{});
    if (!result) {
        err << "zentrel adif: " << name << " was not written: " << result.error << '\n';
        return 2;
    }
    out << result.path.string() << '\n';
    return 0;
}

int summary(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2) {
        err << "zentrel summary: give one log file, e.g. zentrel summary june.rlg\n";
        return 2;
    }
    int status = 0;
    const auto log = loadLog("summary", args[1], err, status);
    if (!log)
        return status;
    if (refusePartLog("summary", *log, args[1], err))
        return 1;
    const reports::WrittenSummary written = reports::WriteSummary(log->folder, *log->book, stationOf(log->folder));
    if (!written.written) {
        err << "zentrel summary: " << written.path.string() << " was not written: " << written.error << '\n';
        return 2;
    }
    out << written.path.string() << '\n';
    return 0;
}

} // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << Usage;
        return 2;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << Usage << "\nGPS recordings:\n" << GpsUsage << "\ncompanion programs' work:\n" << CompanionUsage;
        return 0;
    }
    if (command == "--version") {
        out << "zentrel " << core::VersionText << '\n';
        return 0;
    }
    if (command == "path")
        return path(args, out, err);
    if (command == "score")
        return score(args, out, err);
    if (command == "cabrillo")
        return cabrillo(args, out, err);
    if (command == "adif")
        return adif(args, out, err);
    if (command == "summary")
        return summary(args, out, err);
    if (const int status = runGpsCommand(args, std::cin, out, err); status >= 0)
        return status;
    if (const int status = runCompanionCommand(args, out, err); status >= 0)
        return status;
    err << "zentrel: unknown command \"" << command << "\"\n" << Usage;
    return 2;
}

} // namespace zentrel::cli
