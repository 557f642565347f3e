#pragma once
// "Write ASCII Log": the contest entry as a Cabrillo file, station call +
// ".log" in the logging folder, for the operator to finish in an editor.

#include "formats/cabrillo.h"
#include "formats/station_file.h"
#include "platform/dialogs.h"
#include "platform/user_store.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::core {
class LogBook;
}

namespace zentrel::reports {

namespace cabrillo_text {
inline constexpr const char* RoverCategoryTitle = "Rover Category...";
inline constexpr const char* RoverCategoryPrompt =
    "Enter your Rover category: 1 for Limited Rover, 2 for Unlimited Rover.";
inline constexpr const char* RoverCategoryDefault = "1";
inline constexpr const char* WriteError = "Error occurred, file write not completed!";
inline constexpr const char* LimitedRover = "LIMITED ROVER";
inline constexpr const char* UnlimitedRover = "UNLIMITED ROVER";
} // namespace cabrillo_text

// A rover category chosen without the prompt.
enum class RoverChoice { Limited, Unlimited };

// "LIMITED" or "UNLIMITED" (also ROVER-LIMITED, ROVER-UNLIMITED and the
// older "LIMITED ROVER", "UNLIMITED ROVER") in any case; nothing for
// another word.
std::optional<RoverChoice> roverChoiceFromWord(std::string_view word);

// The older layout's station category. A category that already names the
// rover class, or a station that operated from exactly one grid, keeps its
// category as it stands. Otherwise `chosen` decides, and without it the
// operator is asked: an empty answer or Cancel is a limited rover, "2" an
// unlimited one, anything else keeps the category. A `chosen` value always
// wins, since whoever gave it asked for it explicitly.
std::string roverCategory(std::string_view stationCategory, int gridsActivated, std::optional<RoverChoice> chosen,
                          platform::Dialogs& dialogs);

// True for a word --category takes: a Cabrillo 3.0 station category,
// CHECKLOG, LIMITED or UNLIMITED, or one of the older words.
bool isCategoryWord(std::string_view word);

struct EntryCategories {
    std::string station;  // CATEGORY-STATION
    std::string op;       // CATEGORY-OPERATOR
    bool asked = false;   // the operator answered the rover question
};

// The Cabrillo 3.0 categories of an entry. The station category is the one
// chosen (`chosen`, else the station file's, older words read as their 3.0
// word) whenever it is a rover word, or any station word from one grid or
// given explicitly. A log from several grids under a choice that is no
// rover asks the rover question as the older layout did: empty, Cancel or
// "1" is ROVER-LIMITED, "2" ROVER-UNLIMITED, anything else keeps the
// choice. CHECKLOG is the operator category; its station category is
// ROVER for a rover call (ending "-R" or "/R") and FIXED otherwise. The
// operator category is MULTI-OP when `operators` names more than one call.
EntryCategories entryCategories(std::string_view stationCategory, std::string_view stationCall,
                                std::string_view operators, int gridsActivated,
                                const std::optional<std::string>& chosen, platform::Dialogs& dialogs);

// What the caller of writeCabrillo may choose.
struct CabrilloChoices {
    std::optional<std::string> category; // wins over the station file's (the command line's --category)
    formats::CabrilloLayout layout = formats::CabrilloLayout::Current;
};

// The operator's choice of layout, kept in the per-user store (the settings
// file has no free line for it): Cabrillo 3.0 unless the older layout was
// chosen.
formats::CabrilloLayout cabrilloLayoutRemembered(platform::UserStore& store);
void rememberCabrilloLayout(platform::UserStore& store, formats::CabrilloLayout layout);

struct CabrilloResult {
    bool written = false;
    std::filesystem::path file; // the file written (or that could not be)
    std::string error;          // why not, for a caller that can say more than the box
    explicit operator bool() const { return written; }
};

// Writes the Cabrillo file from the log's lines (element 0 is line 1) and
// the contest's code and title, in the layout chosen. The station category
// in `station` is set in memory to what the prompt gave; the station file
// is not rewritten. The
// file replaces an older one of the same name (matched without regard to
// case) in one step, so a failed write leaves the older file as it was; the
// failure is shown once in a box. The claimed score is the log's own total,
// the one the score label shows.
CabrilloResult writeCabrillo(const std::filesystem::path& loggingFolder, const std::vector<std::string>& logLines,
                             std::string_view contestCode, std::string_view contestTitle,
                             formats::StationRecord& station, platform::Dialogs& dialogs,
                             const CabrilloChoices& choices = {});

// The same for the open log: its folder, lines, contest code and title.
CabrilloResult writeCabrillo(const core::LogBook& log, formats::StationRecord& station, platform::Dialogs& dialogs,
                             const CabrilloChoices& choices = {});

} // namespace zentrel::reports
