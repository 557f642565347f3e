#pragma once
// The check of a written Cabrillo entry, for the operator after "Write ASCII
// Log" and for `zentrel check`: the same departures in the same words.

#include "formats/cabrillo_check.h"
#include "platform/dialogs.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zentrel::reports {

namespace entry_check_text {
inline constexpr const char* Title = " Cabrillo check";
// At most this many departures are listed in the box; the command line
// lists them all.
inline constexpr std::size_t ListedInBox = 12;
} // namespace entry_check_text

struct EntryCheck {
    bool readable = false;
    std::string error; // why the file could not be read
    std::vector<formats::CabrilloDeparture> departures;
};

EntryCheck checkEntryFile(const std::filesystem::path& file);

// What the operator is told about `file` (its name only is shown).
std::string entryCheckMessage(const std::filesystem::path& file, const EntryCheck& check);

// Checks the file just written and tells the operator; the entry stays as
// written either way, for the operator to mend or to send as it is.
EntryCheck showEntryCheck(const std::filesystem::path& file, platform::Dialogs& dialogs);

} // namespace zentrel::reports
