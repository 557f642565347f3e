#pragma once
// The good-calls file GRAVLIN.dat (stations worked in earlier contests: call,
// grid, bands worked), the compiler's list of source logs LOGFILES.MAK and
// the two hand-kept check lists CKLIST.DAT and CK2LIST.DAT.
//
// GRAVLIN.dat and CKLIST.DAT are delimited files: quoted values separated by
// commas or line ends, read in order a fixed number of values per record
// (three and four), so a record may sit on one line or spread over several.
// Every value is cut to its cap (formats/field_caps.h) as it is read.

#include <array>
#include <bitset>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_result.h"

namespace zentrel::formats {

// --- bands in the fixed-slot notation -------------------------------------------

inline constexpr std::size_t GoodCallsSlotCount = 10;

// The bands the file keeps, in slot order. 24 GHz and up are not kept.
inline constexpr std::array<std::string_view, GoodCallsSlotCount> GoodCallsBandNames = {
    "50", "144", "222", "432", "903", "1.3", "2.3", "3.4", "5.7", "10.3"};

using BandSlots = std::bitset<GoodCallsSlotCount>;

// Slot (0..9) of a band named as the log names it ("1296") or as the file
// does ("1.3"); nullopt for a band the file does not keep.
std::optional<std::size_t> goodCallsSlot(std::string_view bandName);

// The slots whose band name occurs anywhere in `text`, ignoring case. This
// is how a bands field is read back, whatever its spacing.
BandSlots bandSlotsIn(std::string_view text);

// The bands field: every band in its own place so a listing lines up
// ("50-144     432-903"); a band is joined to the next by "-" only when the
// next slot is worked too. No band gives "".
std::string fixedSlotBands(BandSlots slots);

// --- GRAVLIN.dat ----------------------------------------------------------------

// The compiler's table holds at most this many records; readers accept more.
inline constexpr std::size_t MaxGoodCallsRecords = 2201;

struct GoodCallsRecord {
    std::string call;
    std::string grid;  // 4 characters, or "VAR"
    std::string bands; // fixed-slot notation
    bool operator==(const GoodCallsRecord&) const = default;
};

// Why a file could not be read whole. `line` is 1-based, 0 when the fault
// is the file's as a whole (missing, unreadable, too large).
struct FileFault {
    std::size_t line = 0;
    std::string reason;
};

// The records before the first fault: a file that breaks off is still
// usable up to where it breaks, as the logger scans from the start.
struct GoodCallsRead {
    std::vector<GoodCallsRecord> records;
    std::optional<FileFault> fault;
};

GoodCallsRead readGoodCalls(std::string_view text);
// A missing file, unlike an empty one, is a fault.
GoodCallsRead readGoodCallsFile(const std::filesystem::path& file);

// Each field quoted on a line of its own, CR LF.
std::string writeGoodCalls(const std::vector<GoodCallsRecord>& records);
FileStatus saveGoodCallsFile(const std::filesystem::path& file, const std::vector<GoodCallsRecord>& records);

// --- LOGFILES.MAK -----------------------------------------------------------------

inline constexpr std::string_view CheckListLogName = "cklist.dat";

// The names as listed, blanks around them and blank lines dropped.
std::vector<std::string> readLogFilesList(std::string_view text);
// One name a line, in lower case, each once, "cklist.dat" last.
std::string writeLogFilesList(const std::vector<std::string>& names);
FileStatus saveLogFilesList(const std::filesystem::path& file, const std::vector<std::string>& names);

// --- CKLIST.DAT -------------------------------------------------------------------

struct CheckListRecord {
    std::string call;
    std::string note; // shown to the operator by the logger
    std::string bands;
    std::string grid;
    bool operator==(const CheckListRecord&) const = default;
};

struct CheckListRead {
    std::vector<CheckListRecord> records;
    std::optional<FileFault> fault;
};

// At most `maxRecords` records; reading stops there without a fault.
CheckListRead readCheckList(std::string_view text, std::size_t maxRecords);
// One record a line, four quoted fields separated by commas.
std::string writeCheckList(const std::vector<CheckListRecord>& records);

// --- CK2LIST.DAT ------------------------------------------------------------------

// A plain line: the call in its first six characters, the note from the
// eighth on.
struct Check2Entry {
    std::string call; // characters 1-6, trimmed
    std::string note; // character 8 on, trimmed
    bool operator==(const Check2Entry&) const = default;
};

Check2Entry check2Entry(std::string_view line);
// The first `maxLines` lines, each as an entry.
std::vector<Check2Entry> readCheck2List(std::string_view text, std::size_t maxLines);
// The line for an entry; nullopt when the call does not fit its six
// characters or the note holds a line end.
std::optional<std::string> check2Line(std::string_view call, std::string_view note);

} // namespace zentrel::formats
