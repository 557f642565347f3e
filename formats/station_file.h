#pragma once
// The station file "RName.dat": thirteen quoted values, one per line.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/file_result.h"

namespace zentrel::formats {

inline constexpr int StationFieldCount = 13;

struct StationRecord {
    // field(1) .. field(13); index 0 is unused so numbers match the file.
    std::array<std::string, StationFieldCount + 1> fields{};
    std::string& field(int n) { return fields.at(static_cast<std::size_t>(n)); }
    const std::string& field(int n) const { return fields.at(static_cast<std::size_t>(n)); }
    bool operator==(const StationRecord&) const = default;
};

enum StationField {
    StationCall = 1, StationName, StationAddress, StationCity, StationClub, StationGrid,
    StationPower, StationSection, StationBackupPath, StationCategory, StationOperators,
    StationSpare, StationUtcOffset
};

StationRecord defaultStationRecord();

// Reads the values one after the other into fields 1, 2, 3 ...; fields the
// file does not reach keep their value in `record`; values past 13 are
// ignored. Returns the number of values read.
int parseStationFile(const std::string& fileText, StationRecord& record);

std::vector<std::string> stationFileLines(const StationRecord& record);

// Reads the file: a missing or empty one gives the defaults, otherwise the
// values are parsed on top of `record`. Fails only when it cannot be read.
FileStatus loadStationFile(const std::filesystem::path& file, StationRecord& record);

FileStatus saveStationFile(const std::filesystem::path& file, const StationRecord& record);

} // namespace zentrel::formats
