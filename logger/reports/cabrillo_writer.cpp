#include "logger/reports/cabrillo_writer.h"

#include "formats/cabrillo.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/log_book.h"
#include "logger/core/scoring.h"

#include <span>

namespace zentrel::reports {

using namespace cabrillo_text;

std::optional<RoverChoice> roverChoiceFromWord(std::string_view word)
{
    const std::string upper = formats::toUpperAscii(word);
    if (upper == "LIMITED")
        return RoverChoice::Limited;
    if (upper == "UNLIMITED")
        return RoverChoice::Unlimited;
    return std::nullopt;
}

std::string roverCategory(std::string_view stationCategory, int gridsActivated, std::optional<RoverChoice> chosen,
                          platform::Dialogs& dialogs)
{
    if (chosen)
        return *chosen == RoverChoice::Limited ? LimitedRover : UnlimitedRover;
    const std::string category = formats::toUpperAscii(formats::trimBlanks(stationCategory));
    if (category == LimitedRover || category == UnlimitedRover || gridsActivated == 1)
        return std::string(stationCategory);
    const std::string answer =
        formats::trimBlanks(dialogs.input(RoverCategoryPrompt, RoverCategoryTitle, RoverCategoryDefault).value_or(""));
    if (answer.empty() || answer == "1")
        return LimitedRover;
    if (answer == "2")
        return UnlimitedRover;
    return std::string(stationCategory);
}

CabrilloResult writeCabrillo(const std::filesystem::path& loggingFolder, const std::vector<std::string>& logLines,
                             std::string_view contestCode, std::string_view contestTitle,
                             formats::StationRecord& station, platform::Dialogs& dialogs,
                             std::optional<RoverChoice> chosen)
{
    using formats::StationField;
    const int gridsActivated = static_cast<int>(core::activatedGridsOf(logLines).size());
    std::string& category = station.field(StationField::StationCategory);
    category = roverCategory(category, gridsActivated, chosen, dialogs);

    formats::CabrilloEntry entry;
    entry.versionText = core::VersionText;
    entry.contestCode = contestCode;
    entry.contestTitle = contestTitle;
    entry.stationCall = station.field(StationField::StationCall);
    entry.name = station.field(StationField::StationName);
    entry.address = station.field(StationField::StationAddress);
    entry.city = station.field(StationField::StationCity);
    entry.club = station.field(StationField::StationClub);
    entry.power = station.field(StationField::StationPower);
    entry.section = station.field(StationField::StationSection);
    entry.category = category;
    entry.operators = station.field(StationField::StationOperators);
    entry.claimedScore = core::computeTotals(logLines, contestCode).score;

    const std::span<const std::string> qsoLines =
        logLines.size() > 2 ? std::span<const std::string>(logLines).subspan(2) : std::span<const std::string>();

    CabrilloResult result;
    result.file = formats::resolveInFolder(loggingFolder, formats::cabrilloFileName(entry.stationCall));
    // Written whole or not at all: an entry cut short by a full disk would
    // be submitted as if it were the log.
    const auto written =
        formats::replaceAtomically(result.file, formats::joinCrLf(formats::cabrilloLines(entry, qsoLines)));
    if (!written) {
        result.error = written.error();
        dialogs.message(WriteError, "", platform::Icon::Critical);
        return result;
    }
    result.written = true;
    return result;
}

CabrilloResult writeCabrillo(const core::LogBook& log, formats::StationRecord& station, platform::Dialogs& dialogs,
                             std::optional<RoverChoice> chosen)
{
    return writeCabrillo(log.loggingFolder(), log.lines(), log.contestCode(), log.contestTitle(), station, dialogs,
                         chosen);
}

} // namespace zentrel::reports
