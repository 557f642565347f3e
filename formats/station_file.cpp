#include "formats/station_file.h"

#include <algorithm>
#include <array>

#include "formats/delimited.h"
#include "formats/text_file.h"

namespace zentrel::formats {

namespace {

// 32 bytes for the short codes, 1024 for the back-up path, 128 for the
// rest: room for every real value with plenty to spare.
constexpr std::size_t ShortCap = 32;
constexpr std::size_t PathCap = 1024;
constexpr std::size_t TextCap = 128;

constexpr std::array<StationFileField, StationFieldCount> FileOrder{{
    {&StationRecord::call, "urCall-R", ShortCap},
    {&StationRecord::name, "Name", TextCap},
    {&StationRecord::address, "Address", TextCap},
    {&StationRecord::city, "City, ST Zip", TextCap},
    {&StationRecord::club, "", TextCap},
    {&StationRecord::grid, "FN20jk", ShortCap},
    {&StationRecord::power, "LOW", ShortCap},
    {&StationRecord::section, "EPA", ShortCap},
    {&StationRecord::backupPath, "OFF", PathCap},
    {&StationRecord::category, "LIMITED ROVER", TextCap},
    {&StationRecord::operators, "", TextCap},
    {&StationRecord::spare, "spare", ShortCap},
    {&StationRecord::utcOffset, "0", ShortCap},
}};

} // namespace

std::span<const StationFileField> stationFileFields() { return FileOrder; }

StationRecord defaultStationRecord()
{
    StationRecord r;
    for (const auto& f : FileOrder)
        r.*f.field = f.initial;
    return r;
}

int parseStationFile(const std::string& fileText, StationRecord& record)
{
    const auto values = readDelimited(fileText);
    const std::size_t count = std::min(values.size(), FileOrder.size());
    for (std::size_t n = 0; n < count; ++n)
        record.*FileOrder[n].field = values[n].substr(0, FileOrder[n].cap);
    return static_cast<int>(count);
}

std::vector<std::string> stationFileLines(const StationRecord& record)
{
    std::vector<std::string> lines;
    for (const auto& f : FileOrder)
        lines.push_back(quoteField(record.*f.field));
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
