#pragma once
// "Export ADIF file": the contest log written as an ADIF file in the
// logging folder, from the menu (asking for the name) or from the command
// line (name given).

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/user_store.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace zentrel::core {
class LogBook;
}

namespace zentrel::reports {

namespace adif_text {
inline constexpr const char* ExportTitle = " Export ADIF file";
inline constexpr const char* ExportPrompt =
    "Enter filename, with or without the extension .ADI\n  Or, hit <Enter> for the default filename below.";
inline constexpr const char* NameOnly =
    "Enter a file name only: the ADIF file is written in the logging folder, so the name cannot hold "
    "\"/\", \"\\\" or \"..\".";
inline constexpr const char* WriteFailedPrefix = "The ADIF file could not be written: ";
inline constexpr const char* RoverFieldsCheck =
    "Rover fields: band, own grid, station call and contest in every record (for LoTW by grid)";
} // namespace adif_text

// What the export reads. Holds views: the log's lines must outlive it.
struct AdifExportSource {
    std::span<const std::string> logLines; // the whole log, title and header line included
    std::string stationCall;
    std::string contestTitle;
    std::string logFileName;
    std::string contestCode; // names the contest in the rover fields
};

// The log book's lines, title and file name with the station call given.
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
    explicit operator bool() const { return outcome == Outcome::Written; }
};

// Whether the name prompt's rover-fields box starts ticked: the operator's
// last choice, off until one is made. The settings file has no free line
// for it, so it is kept in the per-user store.
bool adifRoverFieldsRemembered(platform::UserStore& store);
void rememberAdifRoverFields(platform::UserStore& store, bool on);

// Writes the export as `name` (trimmed; ".ADI" added unless it ends so in
// any case; the whole name in capitals) in `folder`, replacing a file of
// that name in any case. The date in the header is `clock`'s local date.
// An empty name is Cancelled; a name that would leave the folder is
// Refused. Nothing is shown: for the command line, and under the menu.
// `roverFields` adds BAND, MY_GRIDSQUARE, STATION_CALLSIGN and CONTEST_ID
// to every record.
AdifExportResult writeAdifExport(const std::filesystem::path& folder, std::string_view name,
                                 const AdifExportSource& source, const platform::Clock& clock,
                                 bool roverFields = false);

// The export written to `path` as given (the command line's choice of file);
// the name rules of the logging folder do not apply.
AdifExportResult writeAdifFile(const std::filesystem::path& path, const AdifExportSource& source,
                               const platform::Clock& clock, bool roverFields = false);

// The menu command: asks for the name (default defaultAdifName) with the
// rover-fields box beside it (as last left, remembered in `store` on OK),
// then writes as writeAdifExport. A refused name or a failed write is told
// to the operator; a cancel or an empty answer ends quietly.
AdifExportResult writeAdif(const std::filesystem::path& folder, const AdifExportSource& source,
                           const platform::Clock& clock, platform::Dialogs& dialogs, platform::UserStore& store);

} // namespace zentrel::reports
