#include "logger/reports/adif_export.h"

#include "formats/adif.h"
#include "formats/cabrillo.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/log_book.h"

namespace zentrel::reports {

AdifExportSource adifSourceOf(const core::LogBook& log, std::string stationCall)
{
    return AdifExportSource{log.lines(), std::move(stationCall), log.contestTitle(), log.logFileName(),
                            log.contestCode()};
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

namespace {
constexpr const char* StoreApplication = "ZENTREL3";
constexpr const char* StoreSection = "Options";
constexpr const char* StoreKey = "AdifRoverFields";
} // namespace

bool adifRoverFieldsRemembered(platform::UserStore& store)
{
    return store.load(StoreApplication, StoreSection, StoreKey) == "1";
}

void rememberAdifRoverFields(platform::UserStore& store, bool on)
{
    store.save(StoreApplication, StoreSection, StoreKey, on ? "1" : "0");
}

AdifExportResult writeAdifExport(const std::filesystem::path& folder, std::string_view name,
                                 const AdifExportSource& source, const platform::Clock& clock, bool roverFields)
{
    AdifExportResult result;
    std::string fileName = formats::trimBlanks(name);
    if (fileName.empty())
        return result;
    // The name comes from the operator or a script and is joined to the
    // logging folder: it must not lead out of it.
    if (!isPlainFileName(fileName)) {
        result.outcome = AdifExportResult::Outcome::Refused;
        result.error = adif_text::NameOnly;
        return result;
    }
    if (fileName.size() < 4 || !formats::equalsIgnoreCase(fileName.substr(fileName.size() - 4), ".ADI"))
        fileName += ".ADI";
    fileName = formats::toUpperAscii(fileName);

    return writeAdifFile(formats::resolveInFolder(folder, fileName), source, clock, roverFields);
}

AdifExportResult writeAdifFile(const std::filesystem::path& path, const AdifExportSource& source,
                               const platform::Clock& clock, bool roverFields)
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
    std::optional<formats::adif::RoverFields> rover;
    if (roverFields)
        // The call as it went on the air (K1ABC/R), as in the Cabrillo entry.
        rover = formats::adif::RoverFields{formats::cabrilloCallsign(source.stationCall),
                                           formats::cabrilloContest(source.contestCode, source.contestTitle).name};
    const std::string bytes = formats::joinCrLf(formats::adif::exportLines(header, source.logLines, rover));

    const auto written = formats::replaceAtomically(path, bytes);
    result.path = path; // on failure too: a message names the file it tried to write
    if (!written) {
        result.error = written.error();
        result.outcome = AdifExportResult::Outcome::Failed;
        return result;
    }
    result.outcome = AdifExportResult::Outcome::Written;
    return result;
}

AdifExportResult writeAdif(const std::filesystem::path& folder, const AdifExportSource& source,
                           const platform::Clock& clock, platform::Dialogs& dialogs, platform::UserStore& store)
{
    bool roverFields = adifRoverFieldsRemembered(store);
    const std::optional<std::string> answer =
        dialogs.inputWithCheck(adif_text::ExportPrompt, adif_text::ExportTitle, defaultAdifName(source.logFileName),
                               adif_text::RoverFieldsCheck, roverFields);
    if (!answer)
        return {};
    rememberAdifRoverFields(store, roverFields);
    AdifExportResult result = writeAdifExport(folder, *answer, source, clock, roverFields);
    // A failed write is said, not passed over: the operator would otherwise
    // hand in a file that is not there or is an older export.
    if (result.outcome == AdifExportResult::Outcome::Refused)
        dialogs.message(result.error, adif_text::ExportTitle, platform::Icon::Warning);
    else if (result.outcome == AdifExportResult::Outcome::Failed)
        dialogs.message(adif_text::WriteFailedPrefix + result.error, adif_text::ExportTitle,
                        platform::Icon::Critical);
    return result;
}

} // namespace zentrel::reports
