#pragma once
// What the logger knows about a station from earlier contests, shown while
// its call is entered: a note from the hand-kept check lists, the grid it
// was worked in (pre-filled into the grid field) and the bands it was worked
// on that the rover still needs from its current grid.
//
// GRAVLIN.DAT is read once and kept in memory; every lookup checks the
// file's size and time on disk and reads it again when the compiler has
// rewritten it, so a lookup per entered call costs no file read.

#include "formats/good_calls_file.h"
#include "logger/core/dupe_check.h"
#include "logger/core/logger_options.h"
#include "platform/dialogs.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zentrel::core {

inline constexpr std::size_t MaxCheckListRecords = 200; // CKLIST.DAT
inline constexpr std::size_t MaxCheck2ListLines = 350;  // CK2LIST.DAT

struct GoodCallsResult {
    // False when the "Bands" box is not ticked: nothing was looked up and
    // nothing is to be painted.
    bool ran = false;
    // The call looked up: the field without a rover's "/R".
    std::string call;
    // The contest label's text; nullopt leaves the label as it is.
    std::optional<std::string> notes;
    // The grid field's text; nullopt leaves the field as it is.
    std::optional<std::string> grid;
    // The needed-bands list's new lines (band names of the Band field, in
    // band order). The list is replaced whenever `ran` is set.
    std::vector<std::string> neededBands;
    // GRAVLIN.DAT is missing or damaged: the lookup has switched itself off
    // (settings "[Show bands to be worked 1=Yes]" is now "0"); the window
    // unticks "Bands" and hides the list until the operator ticks it again.
    bool switchedOff = false;
    std::string fault; // why it switched off, for the curious; never shown
};

// Which check-list files could be read whole at start-up. A file that
// breaks off keeps the entries before the break.
struct CheckListsLoad {
    bool checkList = true;  // CKLIST.DAT
    bool check2List = true; // CK2LIST.DAT
};

class GoodCalls {
public:
    // The lookup runs only while the "Bands" option is on, and turns it
    // off when it switches itself off.
    GoodCalls(std::filesystem::path loggingFolder, LoggerOptions& options);

    // Reads CKLIST.DAT and CK2LIST.DAT (start-up). A missing file is an empty
    // list. Each file is read on its own: a damaged CKLIST.DAT does not cost
    // the notes of CK2LIST.DAT.
    CheckListsLoad loadCheckLists();

    // The dupe check ran for `call` (the call field as it was checked).
    // When it listed earlier contacts or the operator refused the dupe, the
    // log knows the station's grid better than the good-calls file does, so
    // a later lookup of the same call leaves the grid field alone. A check
    // of another call replaces the mark: an old mark must not cost a new
    // station its suggested grid.
    void dupeCheckRan(std::string_view call, const DupeCheckResult& result);

    // The lookup for a call just entered. `ownGridLabel` is the own-grid
    // label; `logLines` the log (`logLines[0]` is line 1, QSOs from
    // `logLines[2]` on).
    GoodCallsResult lookUp(std::string_view callField, std::string_view ownGridLabel,
                                    const std::vector<std::string>& logLines);

private:
    struct FileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool operator==(const FileStamp&) const = default;
    };

    // The first record with the call, nullptr when there is none; `fault`
    // is set when the file is missing, or damaged before any record with
    // the call.
    const formats::GoodCallsRecord* findRecord(const std::string& call, std::string& fault);
    bool refresh(std::string& fault);
    std::optional<std::string> notesFor(const std::string& call) const;

    std::filesystem::path folder_;
    LoggerOptions& options_;

    std::vector<formats::CheckListRecord> checkList_;
    std::vector<formats::Check2Entry> check2List_;
    std::string dupeMarkCall_;

    // GRAVLIN.DAT as last read.
    std::filesystem::path file_;
    std::optional<FileStamp> stamp_;
    formats::GoodCallsRead read_;
    std::unordered_map<std::string, std::size_t> firstByCall_; // call in capitals -> record
};

// A click on a needed-bands entry: the Band field takes the entry, trimmed,
// once it is found to be a band (an unknown text is reported as a typed one
// is, and the field is left as it was: nullopt).
std::optional<std::string> neededBandChosen(std::string_view itemText, platform::Dialogs& dialogs);

} // namespace zentrel::core
