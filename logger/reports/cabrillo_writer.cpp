#include "logger/reports/cabrillo_writer.h"

#include "formats/cabrillo.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "platform/user_store.h"
#include "logger/core/log_book.h"
#include "logger/core/scoring.h"

#include <span>

namespace zentrel::reports {

using namespace cabrillo_text;

std::optional<RoverChoice> roverChoiceFromWord(std::string_view word)
{
    const std::string current = formats::currentCategoryWord(word);
    if (current == "ROVER-LIMITED")
        return RoverChoice::Limited;
    if (current == "ROVER-UNLIMITED")
        return RoverChoice::Unlimited;
    return std::nullopt;
}

bool isCategoryWord(std::string_view word)
{
    const std::string current = formats::currentCategoryWord(word);
    return current == "CHECKLOG" || formats::isStationCategoryWord(current);
}

namespace {

bool isRoverCall(std::string_view call)
{
    const std::string upper = formats::toUpperAscii(formats::trimBlanks(call));
    return upper.ends_with("-R") || upper.ends_with("/R") || upper.ends_with("_R");
}

std::size_t callCount(std::string_view operators)
{
    std::size_t count = 0;
    bool inWord = false;
    for (const char c : operators) {
        const bool blank = c == ' ' || c == ',' || c == '\t';
        count += !blank && !inWord ? 1 : 0;
        inWord = !blank;
    }
    return count;
}

} // namespace

EntryCategories entryCategories(std::string_view stationCategory, std::string_view stationCall,
                                std::string_view operators, int gridsActivated,
                                const std::optional<std::string>& chosen, platform::Dialogs& dialogs)
{
    EntryCategories result;
    const std::string word = formats::currentCategoryWord(chosen ? std::string_view(*chosen) : stationCategory);
    const bool checklog = word == "CHECKLOG";
    result.op = checklog ? "CHECKLOG" : callCount(operators) > 1 ? "MULTI-OP" : "SINGLE-OP";
    const bool stationWord = formats::isStationCategoryWord(word);
    if (formats::isRoverCategory(word) || (stationWord && (gridsActivated <= 1 || chosen))) {
        result.station = word;
        return result;
    }
    if (gridsActivated > 1) {
        result.asked = true;
        const std::string answer = formats::trimBlanks(
            dialogs.input(RoverCategoryPrompt, RoverCategoryTitle, RoverCategoryDefault).value_or(""));
        if (answer.empty() || answer == "1") {
            result.station = "ROVER-LIMITED";
            return result;
        }
        if (answer == "2") {
            result.station = "ROVER-UNLIMITED";
            return result;
        }
        result.asked = false; // the answer kept the choice
        if (stationWord) {
            result.station = word;
            return result;
        }
    }
    // A word that is no station category: CHECKLOG says what kind of
    // station only through the call; anything else is written as it stands
    // and the check names it.
    result.station = checklog ? (isRoverCall(stationCall) ? "ROVER" : "FIXED") : word;
    return result;
}

namespace {
constexpr const char* LayoutKey = "CabrilloLayout";
constexpr const char* LegacyLayoutWord = "before 3.0";
} // namespace

formats::CabrilloLayout cabrilloLayoutRemembered(platform::UserStore& store)
{
    return store.load(platform::LoggerApplication, platform::LoggerOptionsSection, LayoutKey) == LegacyLayoutWord
               ? formats::CabrilloLayout::Legacy
               : formats::CabrilloLayout::Current;
}

void rememberCabrilloLayout(platform::UserStore& store, formats::CabrilloLayout layout)
{
    store.save(platform::LoggerApplication, platform::LoggerOptionsSection, LayoutKey,
               layout == formats::CabrilloLayout::Legacy ? LegacyLayoutWord : "3.0");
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
                             const CabrilloChoices& choices)
{
    const std::vector<std::string> grids = core::activatedGridsOf(logLines);
    const int gridsActivated = static_cast<int>(grids.size());
    std::string& category = station.category;

    formats::CabrilloEntry entry;
    entry.layout = choices.layout;
    if (choices.layout == formats::CabrilloLayout::Legacy) {
        // The older words, as the entry had them: a rover class given
        // explicitly, else the question; another word given stands.
        const std::optional<RoverChoice> rover =
            choices.category ? roverChoiceFromWord(*choices.category) : std::nullopt;
        if (choices.category && !rover)
            category = formats::legacyCategoryWord(formats::currentCategoryWord(*choices.category));
        else
            category = roverCategory(formats::legacyCategoryWord(category), gridsActivated, rover, dialogs);
        entry.category = category;
    } else {
        const EntryCategories words =
            entryCategories(category, station.call,
                            station.operators, gridsActivated, choices.category, dialogs);
        if (words.asked)
            category = words.station;
        entry.category = words.station;
        entry.operatorCategory = words.op;
        entry.bandCategory = "ALL";
        // One grid is the station's locator; a rover in several has its
        // grid on every QSO line instead.
        if (gridsActivated == 1)
            entry.gridLocator = grids.front();
        else if (gridsActivated == 0)
            entry.gridLocator = station.grid;
    }

    entry.versionText = core::VersionText;
    entry.contestCode = contestCode;
    entry.contestTitle = contestTitle;
    entry.stationCall = station.call;
    entry.name = station.name;
    entry.address = station.address;
    entry.city = station.city;
    entry.club = station.club;
    entry.power = station.power;
    if (choices.layout == formats::CabrilloLayout::Current)
        entry.power = formats::toUpperAscii(formats::trimBlanks(entry.power));
    entry.section = station.section;
    entry.operators = station.operators;
    entry.claimedScore = core::computeTotals(logLines, contestCode).score;

    const std::span<const std::string> qsoLines =
        logLines.size() > 2 ? std::span<const std::string>(logLines).subspan(2) : std::span<const std::string>();
    entry.modeCategory = formats::modeCategoryOf(qsoLines);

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
                             const CabrilloChoices& choices)
{
    return writeCabrillo(log.loggingFolder(), log.lines(), log.contestCode(), log.contestTitle(), station, dialogs,
                         choices);
}

} // namespace zentrel::reports
