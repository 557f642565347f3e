#include "logger/cli/zentrel_cli.h"

#include "logger/cli/command_table.h"
#include "logger/cli/companion_commands.h"
#include "logger/cli/gps_commands.h"
#include "logger/cli/road_commands.h"
#include "logger/cli/voice_commands.h"
#include "logger/cli/map_commands.h"
#include "logger/cli/radio_commands.h"
#include "logger/cli/output_check.h"
#include "logger/cli/whole_number.h"

#include "formats/cabrillo.h"
#include "formats/log_line.h"
#include "formats/station_file.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/log_book.h"
#include "logger/core/scoring.h"
#include "logger/core/version.h"
#include "logger/grid/grid_geometry.h"
#include "logger/grid/grid_path.h"
#include "logger/keying/cw_config.h"
#include "logger/keying/cw_sender.h"
#include "logger/reports/adif_export.h"
#include "logger/reports/cabrillo_writer.h"
#include "logger/reports/entry_check.h"
#include "logger/reports/print_pages.h"
#include "logger/reports/summary.h"
#include "platform/clock.h"
#include "platform/console_dialogs.h"
#include "platform/print_module.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <iostream>
#include <memory>
#include <optional>

namespace zentrel::cli {

namespace {

constexpr const char* Summary = "zentrel - the rover logger's logs, reports and companions from the command line\n";

constexpr const char* Synopsis =
    "usage: zentrel COMMAND ARGUMENTS...\n"
    "       zentrel COMMAND --help   the usage of that command alone\n"
    "       zentrel --help | --version\n";

constexpr std::string_view PathUsage =
    "  path FROM TO     distance, beam heading and reciprocal heading between two\n"
    "                   Maidenhead locators (2, 4 or 6 characters)\n";

constexpr std::string_view ScoreUsage =
    "  score LOG.rlg    QSOs, dupes, multipliers, activated grids, points and\n"
    "                   score of a log file, then QSOs and multipliers of each\n"
    "                   band that holds QSOs (band counts include dupes)\n";

constexpr std::string_view CabrilloUsage =
    "  cabrillo LOG.rlg [--category WORD] [--layout 3.0|legacy]\n"
    "                   writes the Cabrillo entry (station call + .log) beside the\n"
    "                   log, from the station file RName.dat of that folder, in\n"
    "                   Cabrillo 3.0; --category sets CATEGORY-STATION in place of\n"
    "                   the station file's (ROVER, ROVER-LIMITED, ROVER-UNLIMITED,\n"
    "                   FIXED, PORTABLE, MOBILE, CHECKLOG; LIMITED and UNLIMITED\n"
    "                   are the rover classes); without it a log from several grids\n"
    "                   whose category is no rover's is ROVER-LIMITED. --layout\n"
    "                   legacy writes the layout and words of the older entry\n";

constexpr std::string_view AdifUsage =
    "  adif LOG.rlg [OUT] [--station-call CALL]\n"
    "                   writes the ADIF export to OUT as given, or beside the log\n"
    "                   under the log's name with .ADI, and prints what it wrote\n"
    "                   and left out (Laser, modes ADIF cannot name); every record\n"
    "                   has BAND, MY_GRIDSQUARE, STATION_CALLSIGN, OPERATOR and\n"
    "                   CONTEST_ID, for LoTW by activated grid. STATION_CALLSIGN\n"
    "                   is CALL, else the home call (K1ABC for K1ABC-R); OPERATOR\n"
    "                   the call as logged. --rover-fields is still taken\n";

constexpr std::string_view SummaryUsage =
    "  summary LOG.rlg  writes the summary sheet (station call + .sum) beside the log\n";

constexpr std::string_view CheckUsage =
    "  check FILE.log   checks a Cabrillo entry before it is submitted: prints each\n"
    "                   place that departs from Cabrillo 3.0 with its line number\n"
    "                   and what a current reader expects; exit 0 none, 1 some,\n"
    "                   2 the file cannot be read\n";

constexpr std::string_view MorseUsage =
    "  morse [--wpm N] [--weight W] [--burst N] [--speed-constant N] [--loop-count N] TEXT\n"
    "                   the key schedule the keyer sends for TEXT as a message:\n"
    "                   one line per key state, \"down N\" or \"up N\" in loop counts\n"
    "                   of 50 ns (key-up waits merged), then \"total N\"; defaults:\n"
    "                   20 wpm, weight 1.1, burst 5 wpm, speed constant 1000, loop\n"
    "                   count 20000. Text in (parentheses) goes at the burst speed;\n"
    "                   \\AR keys A and R as one character\n";

constexpr std::string_view PrintUsage =
    "  print LOG.rlg --pdf OUT.pdf [--by-band | --summary] [--font10] [--blank1] [--blank2]\n"
    "                   the printout of the log in entry order (or band by band,\n"
    "                   or the summary sheet) as a PDF file\n";

constexpr const char* Notes =
    "The writing commands print the path of the file written; none writes over a\n"
    "file it reads or over a log (.rlg) it was not made to change.\n"
    "exit status: 0 done; 1 a log too long to load whole (score: only its first\n"
    "2512 lines count; the writing commands write nothing), or a text the keyer\n"
    "cannot send (morse); 2 bad arguments, a log that cannot be read or holds no\n"
    "data, a file that cannot be written or would be written over (check has its\n"
    "own, given above)\n";

int path(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 3) {
        err << "zentrel path: give two locators, e.g. zentrel path FN20jk EM69\n";
        return 2;
    }
    const std::string& from = args[1];
    const std::string& to = args[2];
    for (const std::string* grid : {&from, &to})
        if (!grid::locatorToPosition(*grid).valid) {
            err << "zentrel path: \"" << *grid << "\" is not a Maidenhead locator (2, 4 or 6 characters, e.g. FN20jk)\n";
            return 2;
        }
    const grid::PathFigures path = grid::pathFigures(from, to);
    if (path.status != grid::PathStatus::Ok) {
        err << "zentrel path: " << grid::CalculationErrorText << '\n';
        return 2;
    }
    out << path.km << " km " << path.miles << " mi heading " << path.heading << " reciprocal " << path.reciprocal
        << '\n';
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

// The station file for a report that carries the station's data: one that
// is missing or cannot be read refuses the report, which would otherwise go
// out under a placeholder call.
std::optional<formats::StationRecord> stationForReport(const std::string& command, const std::filesystem::path& folder,
                                                       std::ostream& err)
{
    formats::StationRecord station = formats::defaultStationRecord();
    const std::filesystem::path file = formats::resolveInFolder(folder, "RName.dat");
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        err << "zentrel " << command << ": there is no station file RName.dat beside the log (" << file.string()
            << "); start the logger in that folder and fill in the set-up window first. Nothing was written\n";
        return std::nullopt;
    }
    const auto read = formats::loadStationFile(file, station);
    if (!read) {
        err << "zentrel " << command << ": the station file RName.dat cannot be read (" << read.error()
            << "); nothing was written\n";
        return std::nullopt;
    }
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
    const core::Totals totals = core::computeTotals(book.lines(), book.contestCode());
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

int cabrillo(const std::vector<std::string>& given, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> args;
    reports::CabrilloChoices choices;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string& a = given[i];
        const bool hasValue = i + 1 < given.size();
        if (a == "--category" && hasValue) {
            const std::string& word = given[++i];
            if (!reports::isCategoryWord(word)) {
                err << "zentrel cabrillo: \"" << word
                    << "\" is no Cabrillo 3.0 category: give ROVER, ROVER-LIMITED, ROVER-UNLIMITED, FIXED, PORTABLE, "
                       "MOBILE or CHECKLOG (LIMITED and UNLIMITED are the rover classes)\n";
                return 2;
            }
            choices.category = word;
        } else if (a == "--layout" && hasValue) {
            const std::string& layout = given[++i];
            if (layout == "legacy")
                choices.layout = formats::CabrilloLayout::Legacy;
            else if (layout != "3.0") {
                err << "zentrel cabrillo: the layout is 3.0 or legacy, not \"" << layout << "\"\n";
                return 2;
            }
        } else {
            args.push_back(a);
        }
    }
    if (args.size() != 2) {
        err << "zentrel cabrillo: give one log file, e.g. zentrel cabrillo june.rlg --category ROVER-LIMITED\n";
        return 2;
    }
    int status = 0;
    const auto log = loadLog("cabrillo", args[1], err, status);
    if (!log)
        return status;
    if (refusePartLog("cabrillo", *log, args[1], err))
        return 1;
    std::optional<formats::StationRecord> station = stationForReport("cabrillo", log->folder, err);
    if (!station)
        return 2;
    if (refuseOverwrite("cabrillo",
                        formats::resolveInFolder(log->folder,
                                                 formats::cabrilloFileName(station->call)),
                        {args[1]}, err))
        return 2;
    const reports::CabrilloResult result = reports::writeCabrillo(*log->book, *station, *log->dialogs, choices);
    if (!result.written) {
        err << "zentrel cabrillo: " << result.file.string() << " was not written: " << result.error << '\n';
        return 2;
    }
    out << result.file.string() << '\n';
    return 0;
}

int adif(const std::vector<std::string>& given, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> args;
    std::string stationCallsign;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string& a = given[i];
        if (a == "--rover-fields")
            continue; // every record has them now; older scripts still pass it
        if (a == "--station-call" && i + 1 < given.size()) {
            stationCallsign = formats::toUpperAscii(formats::trimBlanks(given[++i]));
            if (stationCallsign.empty() || stationCallsign.find_first_of("<>: ") != std::string::npos) {
                err << "zentrel adif: \"" << given[i] << "\" is no call for STATION_CALLSIGN\n";
                return 2;
            }
        } else {
            args.push_back(a);
        }
    }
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
    const std::string call = reports::adifStationCall(book, stationOf(log->folder).call);
    reports::AdifExportSource source = reports::adifSourceOf(book, call);
    source.stationCallsign = stationCallsign;
    // A path the user gives is written as given; without one the export
    // goes beside the log under the name the window offers.
    const std::string name = args.size() == 3 ? args[2] : reports::defaultAdifName(book.logFileName());
    if (refuseOverwrite("adif",
                        args.size() == 3 ? std::filesystem::path(name) : formats::resolveInFolder(log->folder, name),
                        {args[1]}, err))
        return 2;
    const reports::AdifExportResult result =
        args.size() == 3 ? reports::writeAdifFile(name, source, platform::SystemClock{})
                         : reports::writeAdifExport(log->folder, name, source, platform::SystemClock{});
    if (!result) {
        // Name the file it tried to write, not the log it was made from.
        err << "zentrel adif: " << (result.path.empty() ? name : result.path.string())
            << " was not written: " << result.error << '\n';
        return 2;
    }
    out << result.path.string() << '\n';
    for (const std::string& line : reports::adifSummaryLines(result))
        out << line << '\n';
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
    const std::optional<formats::StationRecord> station = stationForReport("summary", log->folder, err);
    if (!station)
        return 2;
    if (refuseOverwrite("summary",
                        formats::resolveInFolder(log->folder,
                                                 reports::summaryFileName(station->call)),
                        {args[1]}, err))
        return 2;
    const reports::WrittenSummary written = reports::writeSummaryFile(log->folder, *log->book, *station);
    if (!written.written) {
        err << "zentrel summary: " << written.path.string() << " was not written: " << written.error << '\n';
        return 2;
    }
    out << written.path.string() << '\n';
    return 0;
}

int check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2) {
        err << "zentrel check: give one Cabrillo file, e.g. zentrel check K1ABC-R.log\n";
        return 2;
    }
    const reports::EntryCheck result = reports::checkEntryFile(args[1]);
    if (!result.readable) {
        err << "zentrel check: " << result.error << '\n';
        return 2;
    }
    for (const formats::CabrilloDeparture& d : result.departures)
        out << args[1] << ": " << formats::departureText(d) << '\n';
    if (result.departures.empty())
        out << args[1] << ": follows Cabrillo 3.0\n";
    return result.departures.empty() ? 0 : 1;
}

int morse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    keying::KeyingValues values;
    std::optional<std::string> text;
    constexpr std::int64_t maxShort = std::numeric_limits<std::int16_t>::max();
    constexpr std::int64_t maxLong = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word.size() < 2 || word.compare(0, 2, "--") != 0) {
            if (text) {
                err << "zentrel morse: give the text as one argument, e.g. zentrel morse \"CQ DE W1AW\"\n";
                return 2;
            }
            text = word;
            continue;
        }
        if (i + 1 >= args.size()) {
            err << "zentrel morse: " << word << " needs a value\n";
            return 2;
        }
        const std::string& value = args[++i];
        const auto number = [&](std::int64_t low, std::int64_t high) {
            const auto n = wholeNumber(value, low, high);
            if (!n)
                err << "zentrel morse: " << word << " takes a whole number from " << low << " to " << high << ", not \""
                    << value << "\"\n";
            return n;
        };
        // The whole-number options: their range and where the value goes.
        struct WholeOption {
            const char* name;
            std::int64_t low, high;
            std::function<void(std::int64_t)> set;
        };
        const auto shortValue = [](std::int64_t n) { return static_cast<std::int16_t>(n); };
        const WholeOption wholeOptions[] = {
            {"--wpm", 0, maxShort, [&](std::int64_t n) { values.normalSpeed = values.cwSpeed = shortValue(n); }},
            {"--burst", 0, maxShort, [&](std::int64_t n) { values.burstSpeed = shortValue(n); }},
            {"--speed-constant", 1, maxLong,
             [&](std::int64_t n) { values.speedConstant = static_cast<std::int32_t>(n); }},
            {"--loop-count", 1, maxLong, [&](std::int64_t n) { values.loopCount = static_cast<std::int32_t>(n); }},
        };
        const WholeOption* whole = nullptr;
        for (const WholeOption& option : wholeOptions)
            if (word == option.name)
                whole = &option;
        if (whole) {
            const auto n = number(whole->low, whole->high);
            if (!n)
                return 2;
            whole->set(*n);
        } else if (word == "--weight") {
            const auto weight = keying::weightOf(value);
            if (!weight) {
                err << "zentrel morse: --weight takes a number above 0 and up to 10 (e.g. 1.1), not \"" << value
                    << "\"\n";
                return 2;
            }
            values.cwWeight = *weight;
        } else {
            err << "zentrel morse: unknown option \"" << word << "\"\n";
            return 2;
        }
    }
    if (!text) {
        err << "zentrel morse: give the text to send, e.g. zentrel morse --wpm 25 \"CQ DE W1AW\"\n";
        return 2;
    }
    const keying::Schedule schedule = keying::scheduleOf(*text, values, keying::buildMorseTable());
    if (!schedule.error.empty()) {
        err << "zentrel morse: " << schedule.error << '\n';
        return 1;
    }
    std::int64_t total = 0;
    for (const keying::KeySegment& segment : schedule.segments) {
        out << (segment.down ? "down " : "up ") << segment.count << '\n';
        total += segment.count;
    }
    out << "total " << total << '\n';
    return 0;
}

int print(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string logName;
    std::string pdf;
    enum class Kind { EntryOrder, ByBand, Summary } kind = Kind::EntryOrder;
    reports::PrintOptions options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--pdf" && i + 1 < args.size())
            pdf = args[++i];
        else if (a == "--by-band" && kind == Kind::EntryOrder)
            kind = Kind::ByBand;
        else if (a == "--summary" && kind == Kind::EntryOrder)
            kind = Kind::Summary;
        else if (a == "--font10")
            options.font10 = true;
        else if (a == "--blank1")
            options.blankLine1 = true;
        else if (a == "--blank2")
            options.blankLine2 = true;
        else if (logName.empty() && !a.starts_with("--"))
            logName = a;
        else {
            err << "zentrel print: unexpected \"" << a << "\"; e.g. zentrel print june.rlg --pdf june.pdf --by-band\n";
            return 2;
        }
    }
    if (logName.empty() || pdf.empty()) {
        err << "zentrel print: give a log file and --pdf OUT.pdf, e.g. zentrel print june.rlg --pdf june.pdf\n";
        return 2;
    }
    if (refuseOverwrite("print", pdf, {logName}, err))
        return 2;
    int status = 0;
    const auto log = loadLog("print", logName, err, status);
    if (!log)
        return status;
    if (refusePartLog("print", *log, logName, err))
        return 1;
    const reports::SummaryLog summaryLog = reports::summaryLogFrom(*log->book);
    const formats::StationRecord station = stationOf(log->folder);
    std::vector<platform::TextPage> pages;
    if (kind == Kind::EntryOrder)
        pages = reports::logPagesInEntryOrder(summaryLog, station, options);
    else if (kind == Kind::Summary)
        pages = reports::summaryPages(summaryLog, station, options);
    else
        for (reports::PrintJob& job : reports::logPagesByBand(summaryLog, station, options))
            for (reports::PrintPage& page : job)
                pages.push_back(std::move(page));

    const std::string error = platform::printPagesToPdfByModule(pages, {options.fontPoints()}, pdf);
    if (!error.empty()) {
        err << "zentrel print: " << pdf << " was not written: " << error << '\n';
        return 2;
    }
    out << pdf << '\n';
    return 0;
}


constexpr Command LogCommands[] = {
    {"path", PathUsage, path},
    {"score", ScoreUsage, score},
    {"cabrillo", CabrilloUsage, cabrillo},
    {"adif", AdifUsage, adif},
    {"summary", SummaryUsage, summary},
    {"check", CheckUsage, check},
    {"morse", MorseUsage, morse},
    {"print", PrintUsage, print},
};

constexpr CommandGroup LogGroup{"logs and entries", LogCommands};

// Every command, group by group, in the order the help lists them.
std::span<const CommandGroup* const> commandGroups()
{
    static const CommandGroup* const groups[] = {&LogGroup,    &GpsCommands,   &RoadCommands, &CompanionCommands,
                                                 &MapCommands, &RadioCommands, &VoiceCommands};
    return groups;
}

const Command* findCommand(std::string_view name)
{
    for (const CommandGroup* group : commandGroups())
        for (const Command& command : group->commands)
            if (command.name == name)
                return &command;
    return nullptr;
}

std::string commandIndex()
{
    std::string index = "commands (zentrel COMMAND --help for one):\n";
    std::string line = " ";
    for (const CommandGroup* group : commandGroups())
        for (const Command& command : group->commands) {
            if (line.size() + 1 + command.name.size() > 78) {
                index += line + '\n';
                line = " ";
            }
            line += ' ';
            line += command.name;
        }
    return index + line + '\n';
}

std::string shortHelp()
{
    return std::string(Synopsis) + '\n' + commandIndex();
}

std::string fullHelp()
{
    std::string help = std::string(Summary) + '\n' + Synopsis + '\n' + commandIndex();
    for (const CommandGroup* group : commandGroups())
        help += "\n" + std::string(group->title) + ":\n" + groupUsage(*group);
    return help + '\n' + Notes;
}

} // namespace

std::string groupUsage(const CommandGroup& group)
{
    std::string usage;
    for (const Command& command : group.commands)
        usage += command.usage;
    return usage;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << shortHelp();
        return 2;
    }
    const std::string& name = args[0];
    if (name == "--help" || name == "-h" || (name == "help" && args.size() == 1)) {
        out << fullHelp();
        return 0;
    }
    // zentrel COMMAND --help, and zentrel help COMMAND.
    const bool helpAfter = args.size() == 2 && (args[1] == "--help" || args[1] == "-h");
    if (helpAfter || (name == "help" && args.size() == 2)) {
        const std::string& wanted = helpAfter ? name : args[1];
        const Command* command = findCommand(wanted);
        if (!command) {
            err << "zentrel: unknown command \"" << wanted << "\"\n" << shortHelp();
            return 2;
        }
        // "usage: zentrel " and the entry without its indent.
        out << "usage: zentrel " << command->usage.substr(2);
        return 0;
    }
    if (name == "--version") {
        out << "zentrel " << core::VersionText << '\n';
        return 0;
    }
    const Command* command = findCommand(name);
    if (!command) {
        err << "zentrel: unknown command \"" << name << "\"\n" << shortHelp();
        return 2;
    }
    return command->run(args, out, err);
}

} // namespace zentrel::cli
