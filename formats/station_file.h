#pragma once
// The station file "RName.dat": thirteen quoted values, one per line.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "formats/file_result.h"

namespace zentrel::formats {

inline constexpr int StationFieldCount = 13; // values in the file

// The operator's station as the set-up window shows it.
struct StationRecord {
    std::string call; // a station signing K1ABC/R is kept as K1ABC-R
    std::string name;
    std::string address;
    std::string city; // city, state and postcode
    std::string club;
    std::string grid; // where the station operates from; the logging window moves it
    std::string power; // "LOW" or "HIGH"
    std::string section;
    std::string backupPath; // "OFF" or the folder that gets a copy of the log at every save
    std::string category;
    std::string operators; // empty for a single operator
    std::string spare;
    std::string utcOffset; // whole hours, the UTC hour minus the local hour
    bool operator==(const StationRecord&) const = default;
};

// A field of the record, for the few callers that choose one at run time.
using StationText = std::string StationRecord::*;

// The fields in the order the file holds them: the value a new file gets
// and how much of a value read is kept (a hostile file must not hand the
// windows a call of 64 KiB).
struct StationFileField {
    StationText field;
    const char* initial;
    std::size_t cap;
};
std::span<const StationFileField> stationFileFields();

StationRecord defaultStationRecord();

// Reads the values one after the other into the fields in file order;
// fields the file does not reach keep their value in `record`; values past
// the last field are ignored. Returns the number of values read.
int parseStationFile(const std::string& fileText, StationRecord& record);

std::vector<std::string> stationFileLines(const StationRecord& record);

// Reads the file: a missing or empty one gives the defaults, otherwise the
// values are parsed on top of `record`. Fails only when it cannot be read.
FileStatus loadStationFile(const std::filesystem::path& file, StationRecord& record);

FileStatus saveStationFile(const std::filesystem::path& file, const StationRecord& record);

} // namespace zentrel::formats
