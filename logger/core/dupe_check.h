#pragma once
// Rover dupe rules: the same call on the same band is a dupe only while the
// rover is still in the grid it worked that station from, and a rover or
// mobile ("/R", "/M") is a dupe only while it is also still in the same
// grid. The check lists every earlier contact with the call, suggests the
// grid of the latest one and asks the operator before a dupe is logged.

#include "platform/dialogs.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::core {

// When the check runs: as soon as the call is accepted, or once the grid is.
enum class DupeMode { AfterCall, AfterGrid };

// The entry line as the check and the save see it. `call` and `grid` are
// trimmed and upper-cased by the field handlers.
struct EntryFields {
    std::string call;
    std::string band;    // the Band field, a band name
    std::string ownGrid; // the own-grid label
    std::string grid;    // the worked station's grid
};

// Calls signed as rovers or mobiles get the stricter test at save time.
bool isRoverCall(std::string_view call);

// The full test: some earlier QSO has the call, band, own grid and worked
// grid (first four characters of each grid) of the entry.
bool roverRetest(const std::vector<std::string>& logLines, const EntryFields& entry);

// Lines the earlier-contacts table holds; later contacts are still tested
// and still give the suggested grid.
inline constexpr std::size_t MaxEarlierContacts = 40;

struct EarlierContact {
    std::string band;
    std::string ownGrid;
    std::string grid;
};

enum class EntryFocus { Unchanged, Call, Grid };

struct DupeCheckResult {
    bool dupeFlag = false;    // the operator accepted a dupe
    bool readyToSave = false; // the entry may be saved
    // Worked grid of the latest earlier contact with the call ("" when none).
    std::string foundGrid;
    // Earlier contacts in log order (at most MaxEarlierContacts).
    std::vector<EarlierContact> earlierContacts;
    // The earlier-contacts list box, by band; empty: no list to show.
    std::vector<std::string> earlierContactsList;

    // The last earlier QSO that is a dupe of the entry: its 1-based log line
    // (0 when there is none), its time, date and band.
    int dupeLine = 0;
    std::string dupeTime;
    std::string dupeDate;
    std::string dupeBand;
    // Row of the dupe in the log list (-1 when there is none).
    int dupeListIndex() const { return dupeLine >= 3 ? dupeLine - 3 : -1; }

    // The operator was asked, and what was answered.
    bool asked = false;
    bool accepted = false;

    // What the entry line does with the result.
    std::optional<std::string> gridField; // new text of the grid field
    bool clearCallAndGrid = false;
    bool disableSave = false;
    EntryFocus focus = EntryFocus::Unchanged;
    std::optional<std::string> lastCall; // new LastCall
};

// The dupe check for the entry against the log (`logLines[0]` is line 1,
// the title; QSOs from `logLines[2]` on). In after-call mode it runs when
// the call is accepted, in after-grid mode when the grid is.
// `beforeAsking` sees the result (earlier contacts, the dupe's line) just
// before the question is put, so the window can show what it is about.
DupeCheckResult checkDupe(const std::vector<std::string>& logLines, const EntryFields& entry, DupeMode mode,
                          platform::Dialogs& dialogs,
                          const std::function<void(const DupeCheckResult&)>& beforeAsking = {});

// The question put for a dupe, and its title.
std::string dupeQuestion(std::string_view call, std::string_view band, std::string_view time,
                         std::string_view date);
std::string_view dupeQuestionTitle(std::string_view call);

} // namespace zentrel::core
