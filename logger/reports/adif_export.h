#pragma once
// "Export ADIF file": the contest log written as an ADIF file in the
// logging folder, from the menu (asking for the name) or from the command
// line (name given).

#include "formats/digital_modes.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/user_store.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentrel::core {
class LogBook;
}

namespace zentrel::reports {

namespace adif_text {
inline constexpr const char* ExportTitle = " Export ADIF file";
inline constexpr const char* ExportPrompt =
    "Enter filename, with or without the extension .ADI\n  Or, hit <Enter> for the default filename below.";
inline constexpr const char* NameOnly =
    "Enter a file name, or a path to a folder and a file name (/media/usb/june); use \"/\" between folders.";
inline constexpr const char* NoSuchFolderPrefix = "The ADIF file was not written: there is no folder ";
inline constexpr const char* WriteFailedPrefix = "The ADIF file could not be written: ";
inline constexpr const char* SummaryTitle = " ADIF export";
} // namespace adif_text

// The call LoTW signs for, in STATION_CALLSIGN: the home call (the station
// call without "-R" or "/R", which is the call most rovers' certificate
// holds) or the call as logged.
enum class AdifStationCall { Home, AsLogged };

// What the export reads. Holds views: the log's lines must outlive it.
struct AdifExportSource {
    std::span<const std::string> logLines; // the whole log, title and header line included
    std::string stationCall;
    std::string contestTitle;
    std::string logFileName;
    std::string contestCode; // names the contest in CONTEST_ID
    // STATION_CALLSIGN; empty: the home call of `stationCall`.
    std::string stationCallsign;
    // The real modes of the log's DG QSOs (its modes file).
    formats::DigitalModes digitalModes;
    std::string digitalModesError; // the modes file could not be read
};

// The station call as logged, "-" read as "/" (K1ABC-R is K1ABC/R).
std::string loggedCall(std::string_view stationCall);
// The home call: the call as logged without a trailing "/R" (K1ABC).
std::string homeCall(std::string_view stationCall);
// The call STATION_CALLSIGN carries for the choice.
std::string adifStationCallsign(std::string_view stationCall, AdifStationCall choice);

// The log book's lines, title and file name with the station call given,
// and the modes file beside the log.
AdifExportSource adifSourceOf(const core::LogBook& log, std::string stationCall);

// The station call the export names: the call the log was started with
// (its line 2), else the station file's.
std::string adifStationCall(const core::LogBook& log, std::string_view stationFileCall);

// The answer the name prompt offers: the log file name without its last
// four characters (".rlg"), in lower case; empty without a log file name.
std::string defaultAdifName(std::string_view logFileName);

// True for a name that stays in the folder it is opened in: not empty, no
// "/", "\", ".." or NUL.
bool isPlainFileName(std::string_view name);

struct AdifExportResult {
    enum class Outcome { Written, Cancelled, Refused, Failed };
    Outcome outcome = Outcome::Cancelled;
    std::filesystem::path path; // Written: the file, for the editor
    std::string error;          // Refused, Failed: why
    std::string stationCallsign; // Written: what STATION_CALLSIGN holds
    std::size_t records = 0;     // Written: the records in the file
    std::size_t lightLeftOut = 0;
    std::vector<std::pair<std::string, std::size_t>> modesLeftOut; // mode as logged, QSOs
    std::string digitalModesError; // the log's modes file could not be read
    explicit operator bool() const { return outcome == Outcome::Written; }
};

// What was written and what was left out, one sentence a line, for the
// operator after the export and for `zentrel adif`.
std::vector<std::string> adifSummaryLines(const AdifExportResult& result);

// The STATION_CALLSIGN choice: the operator's last, the home call until one
// is made. The settings file has no free line for it, so it is kept in the
// per-user store.
AdifStationCall adifStationCallRemembered(platform::UserStore& store);
void rememberAdifStationCall(platform::UserStore& store, AdifStationCall choice);

// The caption of the name prompt's box: ticked is the call as logged.
std::string adifStationCallCheckText(std::string_view stationCall);

// Writes the export as `name` (trimmed; ".ADI" added unless it ends so in
// any case; the whole name in capitals) in `folder`, replacing a file of
// that name in any case. The date in the header is `clock`'s local date.
// An empty name is Cancelled; a name that would leave the folder is
// Refused. Nothing is shown: for the command line, and under the menu.
// Every record carries BAND, MY_GRIDSQUARE (the own grid it was logged
// from), STATION_CALLSIGN, OPERATOR and CONTEST_ID; laser contacts and
// modes ADIF cannot name are left out and counted in the result.
AdifExportResult writeAdifExport(const std::filesystem::path& folder, std::string_view name,
                                 const AdifExportSource& source, const platform::Clock& clock);

// The export written to `path` as given (the command line's choice of file);
// the name rules of the logging folder do not apply.
AdifExportResult writeAdifFile(const std::filesystem::path& path, const AdifExportSource& source,
                               const platform::Clock& clock);

// The menu command: asks for the name (default defaultAdifName) with the
// station-call box beside it (as last left, remembered in `store` on OK),
// then writes as writeAdifExport and shows the summary. A refused name or a
// failed write is told to the operator; a cancel or an empty answer ends
// quietly.
AdifExportResult writeAdif(const std::filesystem::path& folder, const AdifExportSource& source,
                           const platform::Clock& clock, platform::Dialogs& dialogs, platform::UserStore& store);

} // namespace zentrel::reports
