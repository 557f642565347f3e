#include "logger/reports/adif_export.h"

#include "formats/adif.h"
#include "formats/cabrillo.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "platform/user_store.h"
#include "logger/core/log_book.h"

#include <cstdio>

namespace zentrel::reports {

AdifExportSource adifSourceOf(const core::LogBook& log, std::string stationCall)
{
    AdifExportSource source{log.lines(), std::move(stationCall), log.contestTitle(), log.logFileName(),
                            log.contestCode(), {}, {}, {}};
    if (!log.logFileName().empty()) {
        if (auto modes = formats::loadDigitalModes(log.logFilePath()))
            source.digitalModes = std::move(modes.value());
        else
            source.digitalModesError = modes.error();
    }
    return source;
}

std::string adifStationCall(const core::LogBook& log, std::string_view stationFileCall)
{
    std::string call = formats::stationCallOf(log.line(2));
    return call.empty() ? std::string(stationFileCall) : call;
}

std::string defaultAdifName(std::string_view logFileName)
{
    if (logFileName.size() < 4)
        return {};
    return formats::toLowerAscii(logFileName.substr(0, logFileName.size() - 4));
}

bool isPlainFileName(std::string_view name)
{
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// The folder the operator's answer names: the logging folder for a name
// alone or a relative path, the folder as it stands for an absolute one (a
// USB stick). Empty when the answer cannot name a file here.
static std::filesystem::path exportFolder(const std::filesystem::path& folder, const std::filesystem::path& given)
{
    if (!given.has_filename() || given.filename() == "." || given.filename() == "..")
        return {};
    return given.is_absolute() ? given.parent_path() : (folder / given).parent_path();
}

std::string loggedCall(std::string_view stationCall) { return formats::cabrilloCallsign(formats::trimBlanks(stationCall)); }

std::string homeCall(std::string_view stationCall)
{
    std::string call = loggedCall(stationCall);
    if (formats::toUpperAscii(call).ends_with("/R"))
        call.resize(call.size() - 2);
    return call;
}

std::string adifStationCallsign(std::string_view stationCall, AdifStationCall choice)
{
    return choice == AdifStationCall::Home ? homeCall(stationCall) : loggedCall(stationCall);
}

std::vector<std::string> adifSummaryLines(const AdifExportResult& result)
{
    auto qsos = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " QSO" : " QSOs"); };
    std::vector<std::string> lines;
    lines.push_back(qsos(result.records) + " written to " + result.path.filename().string() +
                    ", STATION_CALLSIGN " + result.stationCallsign +
                    ": sign it in TrustedQSL with the certificate for " + result.stationCallsign +
                    ", once for each grid you activated.");
    if (result.lightLeftOut > 0)
        lines.push_back(qsos(result.lightLeftOut) + " on Laser left out: ADIF has no band for light.");
    for (const auto& [mode, count] : result.modesLeftOut)
        lines.push_back(qsos(count) + " with mode \"" + mode +
                        "\" left out: LoTW needs the mode itself (FT8, FT4, MSK144, Q65...); put it in the log "
                        "editor and export again.");
    if (!result.digitalModesError.empty())
        lines.push_back("The modes kept for the digital QSOs could not be read (" + result.digitalModesError +
                        "): those QSOs were left out as DG.");
    return lines;
}

namespace {
constexpr const char* StationCallKey = "AdifStationCall";
constexpr const char* AsLoggedWord = "as logged";
} // namespace

AdifStationCall adifStationCallRemembered(platform::UserStore& store)
{
    return store.load(platform::LoggerApplication, platform::LoggerOptionsSection, StationCallKey) == AsLoggedWord
               ? AdifStationCall::AsLogged
               : AdifStationCall::Home;
}

void rememberAdifStationCall(platform::UserStore& store, AdifStationCall choice)
{
    store.save(platform::LoggerApplication, platform::LoggerOptionsSection, StationCallKey,
               choice == AdifStationCall::AsLogged ? AsLoggedWord : "home");
}

std::string adifStationCallCheckText(std::string_view stationCall)
{
    return "STATION_CALLSIGN as logged, " + loggedCall(stationCall) + " (unticked: " + homeCall(stationCall) +
           ", the call a rover's LoTW certificate usually holds)";
}

AdifExportResult writeAdifExport(const std::filesystem::path& folder, std::string_view name,
                                 const AdifExportSource& source, const platform::Clock& clock)
{
    AdifExportResult result;
    const std::string fileName = formats::trimBlanks(name);
    if (fileName.empty())
        return result;
    // A folder in the answer is honoured, so the export can go straight to
    // a USB stick; the file's own name is made as always.
    const std::filesystem::path given{fileName};
    const std::filesystem::path target =
        fileName.find_first_of(std::string_view("\\\0", 2)) == std::string::npos ? exportFolder(folder, given)
                                                                                 : std::filesystem::path();
    if (target.empty()) {
        result.outcome = AdifExportResult::Outcome::Refused;
        result.error = adif_text::NameOnly;
        return result;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(target, ec)) {
        result.outcome = AdifExportResult::Outcome::Refused;
        result.error = adif_text::NoSuchFolderPrefix + target.string();
        return result;
    }
    std::string file = given.filename().string();
    if (file.size() < 4 || !formats::equalsIgnoreCase(file.substr(file.size() - 4), ".ADI"))
        file += ".ADI";
    const std::filesystem::path path = formats::resolveInFolder(target, formats::toUpperAscii(file));
    return writeAdifFile(path, source, clock);
}

namespace {

std::string timestamp(const platform::CivilTime& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d %02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

} // namespace

AdifExportResult writeAdifFile(const std::filesystem::path& path, const AdifExportSource& source,
                               const platform::Clock& clock)
{
    AdifExportResult result;
    const platform::CivilTime today = clock.localNow();
    formats::adif::ExportHeader header;
    header.versionText = core::VersionText;
    header.stationCall = source.stationCall;
    header.contestTitle = source.contestTitle;
    header.logFileName = source.logFileName;
    header.month = today.month;
    header.day = today.day;
    header.year = today.year;
    header.createdTimestamp = timestamp(clock.utcNow());
    const formats::adif::StationFields station{
        source.stationCallsign.empty() ? homeCall(source.stationCall) : source.stationCallsign,
        loggedCall(source.stationCall), formats::cabrilloContest(source.contestCode, source.contestTitle).name};
    const formats::adif::ExportFile file = formats::adif::exportFile(header, source.logLines, station, &source.digitalModes);

    const auto written = formats::replaceAtomically(path, formats::joinCrLf(file.lines));
    result.path = path; // on failure too: a message names the file it tried to write
    if (!written) {
        result.error = written.error();
        result.outcome = AdifExportResult::Outcome::Failed;
        return result;
    }
    result.outcome = AdifExportResult::Outcome::Written;
    result.stationCallsign = station.stationCallsign;
    result.records = file.records;
    result.lightLeftOut = file.lightLeftOut;
    result.modesLeftOut = file.modesLeftOut;
    result.digitalModesError = source.digitalModesError;
    return result;
}

AdifExportResult writeAdif(const std::filesystem::path& folder, const AdifExportSource& source,
                           const platform::Clock& clock, platform::Dialogs& dialogs, platform::UserStore& store)
{
    bool asLogged = adifStationCallRemembered(store) == AdifStationCall::AsLogged;
    const std::optional<std::string> answer =
        dialogs.inputWithCheck(adif_text::ExportPrompt, adif_text::ExportTitle, defaultAdifName(source.logFileName),
                               adifStationCallCheckText(source.stationCall), asLogged);
    if (!answer)
        return {};
    const AdifStationCall choice = asLogged ? AdifStationCall::AsLogged : AdifStationCall::Home;
    rememberAdifStationCall(store, choice);
    AdifExportSource chosen = source;
    chosen.stationCallsign = adifStationCallsign(source.stationCall, choice);
    AdifExportResult result = writeAdifExport(folder, *answer, chosen, clock);
    // A failed write is said, not passed over: the operator would otherwise
    // hand in a file that is not there or is an older export.
    if (result.outcome == AdifExportResult::Outcome::Refused)
        dialogs.message(result.error, adif_text::ExportTitle, platform::Icon::Warning);
    else if (result.outcome == AdifExportResult::Outcome::Failed)
        dialogs.message(adif_text::WriteFailedPrefix + result.error, adif_text::ExportTitle,
                        platform::Icon::Critical);
    else if (result.outcome == AdifExportResult::Outcome::Written) {
        std::string text;
        for (const std::string& line : adifSummaryLines(result))
            text += (text.empty() ? "" : "\n") + line;
        const bool whole =
            result.lightLeftOut == 0 && result.modesLeftOut.empty() && result.digitalModesError.empty();
        dialogs.message(text, adif_text::SummaryTitle, whole ? platform::Icon::Information : platform::Icon::Warning);
    }
    return result;
}

} // namespace zentrel::reports
