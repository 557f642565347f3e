#pragma once
// ADIF as the suite uses it: the export of a contest log, and the master
// call file (one station a line, call and grid) that the updater rewrites
// and the logger searches for the grid of a call being entered.

#include <cstdint>
#include <optional>
#include <utility>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::formats {
struct DigitalModes;
}

namespace zentrel::formats::adif {

// ------------------------------------------------------------------ export

struct ExportHeader {
    std::string versionText;   // "v4.0"
    std::string stationCall;
    std::string contestTitle;
    std::string logFileName;
    int month = 1;             // the export date
    int day = 1;
    int year = 2000;           // four digits
    std::string createdTimestamp; // UTC, "YYYYMMDD HHMMSS"
};

// The header: the free lines it always had, then ADIF_VER, PROGRAMID,
// PROGRAMVERSION and CREATED_TIMESTAMP, and "<eoh>" last. `records` is the
// number of records the file holds.
std::vector<std::string> exportHeaderLines(const ExportHeader& header, std::size_t records);

// Who made the contacts, for every record: STATION_CALLSIGN is the call
// LoTW signs for (the certificate's call, as the operator chose it),
// OPERATOR the call as logged, CONTEST_ID the contest's Cabrillo name.
struct StationFields {
    std::string stationCallsign; // K1ABC
    std::string operatorCall;    // K1ABC/R
    std::string contestId;       // ARRL-VHF-JUN
};

// The ADIF mode (and submode) of a mode as the log stores it: PH is SSB,
// RY RTTY, FT4 MFSK with submode FT4. Nothing for DG, which names no mode
// a reader knows, and for a text that is no mode.
struct AdifMode {
    std::string mode;
    std::string submode;
};
std::optional<AdifMode> adifMode(std::string_view logMode);

// Why a QSO line gives no record.
enum class LeftOut { None, Light, Mode };

// The record of one QSO line, on one line, ending in " <eor>"; nothing, with
// the reason in `why`, for a laser contact (ADIF has no band for light) and
// for a mode ADIF cannot name. A DG line found in `digital` (the log's
// modes file) takes the mode kept there.
std::optional<std::string> exportRecord(std::string_view qsoLine, const StationFields& station, LeftOut& why,
                                        const DigitalModes* digital = nullptr);

struct ExportFile {
    std::vector<std::string> lines;   // header and records
    std::size_t records = 0;
    std::size_t lightLeftOut = 0;
    std::vector<std::pair<std::string, std::size_t>> modesLeftOut; // mode as logged, count; in log order
};

// Header and one record for each QSO of logLines[2..] (lines 3 on), in log
// order; blank lines are no QSOs. What is left out is counted.
ExportFile exportFile(ExportHeader header, std::span<const std::string> logLines, const StationFields& station,
                      const DigitalModes* digital = nullptr);

// The ADIF band of a band name as the log stores it ("144" is "2m", "24G"
// is "1.25cm"); empty for Laser, since ADIF has no band for light, and for
// a text that is no band.
std::string adifBand(std::string_view band);

// The " <freq:N>..." piece (MHz) for a band name as the log stores it
// (trimmed); empty for a text that is no band and for Laser.
std::string frequencyText(std::string_view band);

// The four-digit year of the two stored digits: the oldest logs are from
// 1998 and 1999, everything else is this century.
std::string fullYear(std::string_view twoDigits);

// ------------------------------------------------------------ master file

// One record of the master call file:
// "<call:5>W1ABC,<GRIDSQUARE:4>FN42,<eor>".
std::string masterRecord(std::string_view call, std::string_view grid);

// The grid the lookup takes from one master-file line (already in
// capitals): the line must hold ",<GRID" from position 8 on; the grid runs
// from four characters after the first "E:" at or after position 23 up to
// the next comma, trimmed. Empty when any of that is missing.
std::string masterLineGrid(std::string_view upperLine);

// The lookup read straight from the file's lines: the first line from the
// "<EOH>" line on that holds `call` at or after position 9 (ignoring case,
// as a plain substring, so a call that is part of a longer one matches it)
// and yields a grid. A file without a "<EOH>" line yields nothing, and so
// does an empty call. Reads every line up to the match; MasterIndex gives
// the same answers without doing so.
std::optional<std::string> findMasterGrid(std::span<const std::string> lines, std::string_view call);

// The master file held in memory and searched without reading every line.
// For every call it answers exactly what findMasterGrid answers on the same
// lines: lines that yield no grid can never stop a search and are dropped
// up front; the rest are found through the three-character runs of their
// text after position 8, and the first candidate in file order that really
// holds the call wins.
class MasterIndex {
public:
    MasterIndex() = default;
    explicit MasterIndex(std::span<const std::string> lines);

    std::optional<std::string> find(std::string_view call) const;

    // Lines that can answer a lookup (after "<EOH>", with a grid).
    std::size_t recordCount() const { return grids_.size(); }

private:
    std::optional<std::string> scan(std::string_view upperCall) const;
    std::span<const std::uint32_t> postings(std::uint32_t trigram) const;

    // Per usable line, in file order: its text from position 9 on, in
    // capitals, and its grid.
    std::vector<std::string> tails_;
    std::vector<std::string> grids_;
    // Trigram → sorted line numbers, as one sorted key list with offsets
    // into one posting array.
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint32_t> starts_; // keys_.size() + 1 entries
    std::vector<std::uint32_t> postings_;
};

} // namespace zentrel::formats::adif
