#pragma once
// The transverter file "Xtalx.dat" (per band: calling frequency, PLL
// multiplier, PLL frequency, IF frequency; a header record first) and the
// favourite beacon file "Beacon.dat" (actual frequency, dial reading).
//
// Both hold one bare field a line (no quotes). Fields are read back split at
// line ends and commas with the blanks around them stripped, so a line
// holding one blank is an empty field, and so is an empty line. A field is
// cut to DataFieldCap bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::formats {

inline constexpr std::string_view TransverterFileName = "Xtalx.dat";
inline constexpr std::string_view BeaconFileName = "Beacon.dat";

// The fields of a file in order, as both programs read them.
std::vector<std::string> readBareFields(std::string_view text);

struct TransverterRecord {
    std::string calling;
    std::string multiplier; // whole number, or "*" without a PLL source
    std::string pll;        // MHz, or "*"
    std::string ifFreq;     // MHz, or "*" to compute it from the PLL
    bool operator==(const TransverterRecord&) const = default;
};

struct BeaconRecord {
    std::string actual;
    std::string indicated;
    bool operator==(const BeaconRecord&) const = default;
};

// What a reader kept and what it left out, so the operator can be told.
template <class Record>
struct RecordsRead {
    std::vector<Record> records;
    bool lastRecordShort = false; // the file ended inside a record (kept, its missing fields empty)
    std::size_t recordsBeyondCapacity = 0;
};

// At most `capacity` records (header included for the transverter file).
RecordsRead<TransverterRecord> readTransverterRecords(std::string_view text, std::size_t capacity);
RecordsRead<BeaconRecord> readBeaconRecords(std::string_view text, std::size_t capacity);

// One field a line, CR LF; an empty field is written as one blank.
std::string writeTransverterRecords(const std::vector<TransverterRecord>& records);
std::string writeBeaconRecords(const std::vector<BeaconRecord>& records);

// The default file: the header (creation date as mm-dd-yyyy and the station
// call) and the thirteen bands 50 MHz to 76 GHz.
std::vector<TransverterRecord> defaultTransverterRecords(std::string_view date, std::string_view stationCall);
// Ten beacons from 50.080 to 10368.200 without dial readings, and one empty record.
std::vector<BeaconRecord> defaultBeaconRecords();

} // namespace zentrel::formats
