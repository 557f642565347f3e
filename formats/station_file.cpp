#include "formats/station_file.h"

#include <algorithm>

#include "formats/delimited.h"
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

int parseStationFile(const std::string& fileText, StationRecord& record)
{
    const auto values = readDelimited(fileText);
    const int count = static_cast<int>(std::min<std::size_t>(values.size(), StationFieldCount));
    for (int n = 1; n <= count; ++n)
        record.field(n) = values[static_cast<std::size_t>(n - 1)];
    return count;
}

std::vector<std::string> stationFileLines(const StationRecord& record)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= StationFieldCount; ++n)
        lines.push_back(quoteField(record.field(n)));
    return lines;
}

bool loadStationFile(const std::filesystem::path& file, StationRecord& record, std::string* error)
{
    if (isMissingOrEmpty(file)) {
        record = defaultStationRecord();
        return true;
    }
    std::string text;
    if (!readWholeFile(file, text, error))
        return false;
    parseStationFile(text, record);
    return true;
}

bool saveStationFile(const std::filesystem::path& file, const StationRecord& record, std::string* error)
{
    return replaceAtomically(file, joinCrLf(stationFileLines(record)), error);
}

} // namespace zentrel::formats
