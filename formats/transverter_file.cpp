#include "formats/transverter_file.h"

#include "formats/field_caps.h"
#include "formats/text_file.h"

#include <array>

namespace zentrel::formats {

std::vector<std::string> readBareFields(std::string_view text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        for (std::size_t from = 0;;) {
            const std::size_t comma = line.find(',', from);
            // Trimmed again after the cut, so a field reads back as itself.
            const std::string_view field = line.substr(from, comma == std::string_view::npos ? line.npos : comma - from);
            fields.push_back(trimBlanks(capped(trimBlanks(field), DataFieldCap)));
            if (comma == std::string_view::npos)
                break;
            from = comma + 1;
        }
        start = next;
    }
    return fields;
}

namespace {

template <class Record, std::size_t FieldCount, class Make>
RecordsRead<Record> readRecords(std::string_view text, std::size_t capacity, Make make)
{
    RecordsRead<Record> read;
    const std::vector<std::string> fields = readBareFields(text);
    const std::size_t whole = fields.size() / FieldCount;
    const bool shortLast = fields.size() % FieldCount != 0;
    const std::size_t total = whole + (shortLast ? 1 : 0);
    for (std::size_t r = 0; r < total && r < capacity; ++r) {
        std::array<std::string, FieldCount> values;
        for (std::size_t f = 0; f < FieldCount; ++f)
            if (r * FieldCount + f < fields.size())
                values[f] = fields[r * FieldCount + f];
        read.records.push_back(make(values));
    }
    read.lastRecordShort = shortLast && total <= capacity;
    read.recordsBeyondCapacity = total > capacity ? total - capacity : 0;
    return read;
}

std::string line(std::string_view field)
{
    return (field.empty() ? std::string(" ") : std::string(field)) + "\r\n";
}

} // namespace

RecordsRead<TransverterRecord> readTransverterRecords(std::string_view text, std::size_t capacity)
{
    return readRecords<TransverterRecord, 4>(text, capacity, [](auto& v) {
        return TransverterRecord{v[0], v[1], v[2], v[3]};
    });
}

RecordsRead<BeaconRecord> readBeaconRecords(std::string_view text, std::size_t capacity)
{
    return readRecords<BeaconRecord, 2>(text, capacity, [](auto& v) { return BeaconRecord{v[0], v[1]}; });
}

std::string writeTransverterRecords(const std::vector<TransverterRecord>& records)
{
    std::string out;
    for (const auto& r : records)
        out += line(r.calling) + line(r.multiplier) + line(r.pll) + line(r.ifFreq);
    return out;
}

std::string writeBeaconRecords(const std::vector<BeaconRecord>& records)
{
    std::string out;
    for (const auto& r : records)
        out += line(r.actual) + line(r.indicated);
    return out;
}

std::vector<TransverterRecord> defaultTransverterRecords(std::string_view date, std::string_view stationCall)
{
    return {
        {"IFDIAL ini", "KELVARN/Zentrel utility", std::string(date), std::string(stationCall)},
        {"50.1", "*", "*", "50.100"},
        {"144.2", "*", "*", "144.200"},
        {"222.1", "*", "*", "28.100"},
        {"432.1", "*", "*", "432.100"},
        {"903.1", "*", "*", "144.100"},
        {"1296.1", "*", "*", "144.100"},
        {"2304.1", "*", "*", "144.100"},
        {"3456.1", "*", "*", "144.100"},
        {"5760.1", "60", "93.600002", "*"},
        {"10368.1", "102", "100.235292", "*"},
        {"24192.1", "254", "91.688976", "*"},
        {"47088.1", "400", "91.8000", "*"},
        {"75976.1", "715", "91.7594405", "*"},
    };
}

std::vector<BeaconRecord> defaultBeaconRecords()
{
    std::vector<BeaconRecord> beacons;
    for (const char* actual : {"50.080", "144.284", "222.065", "432.295", "903.072", "1296.253", "2304.037",
                               "3456.220", "5760.200", "10368.200"})
        beacons.push_back({actual, ""});
    beacons.push_back({"", ""});
    return beacons;
}

} // namespace zentrel::formats
