#pragma once
// The good-calls compiler's table and the rules that fill it from old logs:
// which lines count, where call, band and grid are read, and how bands are
// named in GRAVLIN.dat.

#include "formats/good_calls_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zentrel::gravlin {

// Slots 0..2205; compiling and merging stop adding at slot 2200.
inline constexpr std::size_t TableSlots = 2206;
inline constexpr std::size_t CompileLimit = formats::MaxGoodCallsRecords;

// One contact as the compiler takes it from a source line.
struct Contact {
    std::string call;
    std::string band; // the good-calls band name ("1.3"), or a text that fits no slot
    std::string grid; // 4 characters
    bool operator==(const Contact&) const = default;
};

enum class SourceKind { Rover, Other }; // ".rlg", anything else read as a KELVARN ".lgg"
enum class Reading { Compile, Merge };  // the two skip the high bands a little differently

SourceKind sourceKindOf(std::string_view fileName);

// The log band names as the good-calls file names them ("1296" is "1.3").
std::string goodCallsBandName(std::string_view logBand);
// A Cabrillo frequency field (trimmed) as a band name: "902"/"903" are
// "903", "1.2" is "1.3", "10" is "10.3", others stay as they are.
std::string cabrilloBandName(std::string_view frequency);

// The contact of a rover or KELVARN log line (the third line on), or none
// for a dupe (no points), a call longer than 6 characters or ending in
// "/R" or "/M", a line without a call, and the bands the file does not keep.
std::optional<Contact> logContact(std::string_view line, SourceKind kind, Reading reading);
// The contact of a Cabrillo line, or none for a line that is no "QSO:" line,
// a call longer than 6 or ending in "/R" or "/M", and 24 GHz, 47 GHz and light.
std::optional<Contact> cabrilloContact(std::string_view line);

// The records in order with an index by call, so that compiling a log looks
// each call up at once instead of scanning the table.
class GoodCallsTable {
public:
    const std::vector<formats::GoodCallsRecord>& records() const { return records_; }
    std::size_t size() const { return records_.size(); }
    std::optional<std::size_t> find(std::string_view call) const;

    void assign(std::vector<formats::GoodCallsRecord> records);
    void clear() { assign({}); }
    void append(formats::GoodCallsRecord record);
    void erase(std::size_t index);
    formats::GoodCallsRecord& at(std::size_t index) { return records_.at(index); }

    // What adding a contact did.
    enum class Added { Existing, New, Full };
    // Compile: a found call keeps its grid and gains the band when its
    // bands text does not hold the name yet. Merge: a found call also takes
    // the contact's grid. A new call is appended with the grid and the band
    // unless the table already holds `CompileLimit` records.
    Added add(const Contact& contact, Reading reading);

    // Every record's bands in the fixed-slot notation.
    void normaliseBands();
    void normaliseBands(std::size_t index);

private:
    void reindex();
    std::vector<formats::GoodCallsRecord> records_;
    std::unordered_map<std::string, std::size_t> byCall_; // first record of each call
};

// "Alpha Sort": by the part of the call after a digit at position 2 or 3
// (W1ABC sorts as ABC, KB1XYZ as XYZ), in character-code order.
std::string alphaSortKey(std::string_view call);
void alphaSort(std::vector<formats::GoodCallsRecord>& records);
// "Grids Sort": by grid in character-code order.
void gridSort(std::vector<formats::GoodCallsRecord>& records);

// A table line: the call padded to 9, the grid, three spaces, the bands.
// The grid-sorted listing gives "VAR" one more space before it.
std::string displayLine(const formats::GoodCallsRecord& record, bool gridListing = false);

} // namespace zentrel::gravlin
