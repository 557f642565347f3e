#include "formats/station_file.h"

#include <algorithm>

#include "formats/delimited.h"
#include "formats/field_caps.h"
#include "formats/text_file.h"

namespace zentrel::formats {

StationRecord defaultStationRecord()
{
    StationRecord r;
    r.field(StationCall) = "urCall-R";
    r.field(StationName) = "Name";
    r.field(StationAddress) = "Address";
    r.field(StationCity) = "City, ST Zip";
    r.field(StationGrid) = "FN20jk";
    r.field(StationPower) = "LOW";
    r.field(StationSection) = "EPA";
    r.field(StationBackupPath) = "OFF";
    r.field(StationCategory) = "LIMITED ROVER";
    r.field(StationSpare) = "spare";
    r.field(StationUtcOffset) = "0";
    return r;
}

std::size_t stationFieldCap(int field)
{
    switch (field) {
    case StationCall:
    case StationGrid:
    case StationPower:
    case StationSection:
    case StationSpare:
    case StationUtcOffset:
        return 32;
    case StationBackupPath:
        return 1024;
    default:
        return 128;
    }
}

// Each value is cut to its field's cap.
int parseStationFile(const std::string& fileText, StationRecord& record)
{
    const auto values = readDelimited(fileText);
    const int count = static_cast<int>(std::min<std::size_t>(values.size(), StationFieldCount));
    for (int n = 1; n <= count; ++n) {
        const std::string& value = values[static_cast<std::size_t>(n - 1)];
        record.field(n) = value.substr(0, stationFieldCap(n));
    }
    return count;
}

std::vector<std::string> stationFileLines(const StationRecord& record)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= StationFieldCount; ++n)
        lines.push_back(quoteField(record.field(n)));
    return lines;
}

FileStatus loadStationFile(const std::filesystem::path& file, StationRecord& record)
{
    if (isMissingOrEmpty(file)) {
        record = defaultStationRecord();
        return {};
    }
    const auto text = readWholeFile(file);
    if (!text)
        return FileError{text.error()};
    parseStationFile(text.value(), record);
    return {};
}

FileStatus saveStationFile(const std::filesystem::path& file, const StationRecord& record)
{
    return replaceAtomically(file, joinCrLf(stationFileLines(record)));
}

} // namespace zentrel::formats
