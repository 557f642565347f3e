#include "gravlin/good_calls_table.h"

#include "formats/log_line.h"
#include "formats/text_file.h"

#include <algorithm>
#include <filesystem>
#include <span>

namespace zentrel::gravlin {

namespace {

bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool unusableCall(std::string_view call)
{
    return call.empty() || call.size() > 6 || endsWith(call, "/R") || endsWith(call, "/M");
}

std::string columnsFrom(std::string_view line, std::size_t first, std::size_t width)
{
    return std::string(formats::LogLine::columns(line, first, first + width - 1));
}

} // namespace

SourceKind sourceKindOf(std::string_view fileName)
{
    return formats::toLowerAscii(std::filesystem::path(fileName).extension().string()) == ".rlg" ? SourceKind::Rover
                                                                                                  : SourceKind::Other;
}

std::string goodCallsBandName(std::string_view logBand)
{
    if (logBand == "1296")
        return "1.3";
    if (logBand == "2304")
        return "2.3";
    if (logBand == "3456")
        return "3.4";
    if (logBand == "5760")
        return "5.7";
    if (logBand == "10368")
        return "10.3";
    return std::string(logBand);
}

std::string cabrilloBandName(std::string_view frequency)
{
    if (frequency == "902" || frequency == "903")
        return "903";
    // The entry writes the Cabrillo 3.0 words 1.2G and 10G in every contest
    // now; read as the sprints' old figures, they keep their slots.
    if (frequency == "1.2" || frequency == "1.2G")
        return "1.3";
    if (frequency == "10" || frequency == "10G")
        return "10.3";
    return std::string(frequency);
}

std::optional<Contact> logContact(std::string_view line, SourceKind kind, Reading reading)
{
    const formats::LogLine qso(line);
    // A dupe carries no points; the same test the logger uses, so a
    // distance-sprint contact of 120 km is not taken for one.
    if (qso.isDupe())
        return std::nullopt;
    const std::string call = formats::trimBlanks(formats::LogLine::columns(line, 27, 38));
    if (unusableCall(call))
        return std::nullopt;
    const std::string band = formats::trimBlanks(formats::LogLine::columns(line, 1, 5));
    static constexpr std::string_view compileSkips[] = {"24G", "24000", "47G", "47000", "Laser", "LASER"};
    static constexpr std::string_view mergeSkips[] = {"24000", "47000", "LASER", "Laser"};
    const auto& skips = reading == Reading::Compile ? std::span<const std::string_view>(compileSkips)
                                                     : std::span<const std::string_view>(mergeSkips);
    if (std::find(skips.begin(), skips.end(), band) != skips.end())
        return std::nullopt;
    return Contact{call, goodCallsBandName(band), columnsFrom(line, kind == SourceKind::Rover ? 58 : 47, 4)};
}

std::optional<Contact> cabrilloContact(std::string_view line)
{
    if (line.substr(0, 4) != "QSO:")
        return std::nullopt;
    const std::string call = formats::trimBlanks(formats::LogLine::columns(line, 55, 66));
    if (unusableCall(call))
        return std::nullopt;
    const std::string frequency = formats::trimBlanks(formats::LogLine::columns(line, 6, 10));
    if (frequency == "24" || frequency == "47" || frequency == "LIGHT")
        return std::nullopt;
    return Contact{call, cabrilloBandName(frequency), columnsFrom(line, 74, 4)};
}

std::optional<std::size_t> GoodCallsTable::find(std::string_view call) const
{
    const auto it = byCall_.find(std::string(call));
    return it == byCall_.end() ? std::nullopt : std::optional<std::size_t>(it->second);
}

void GoodCallsTable::assign(std::vector<formats::GoodCallsRecord> records)
{
    records_ = std::move(records);
    reindex();
}

void GoodCallsTable::append(formats::GoodCallsRecord record)
{
    byCall_.try_emplace(record.call, records_.size());
    records_.push_back(std::move(record));
}

void GoodCallsTable::erase(std::size_t index)
{
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    reindex();
}

void GoodCallsTable::reindex()
{
    byCall_.clear();
    byCall_.reserve(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i)
        byCall_.try_emplace(records_[i].call, i);
}

GoodCallsTable::Added GoodCallsTable::add(const Contact& contact, Reading reading)
{
    if (const auto at = find(contact.call)) {
        formats::GoodCallsRecord& record = records_[*at];
        if (reading == Reading::Merge)
            record.grid = contact.grid;
        if (record.bands.find(contact.band) == std::string::npos)
            (record.bands += '-') += contact.band;
        return Added::Existing;
    }
    if (records_.size() >= CompileLimit)
        return Added::Full;
    append({contact.call, contact.grid, contact.band});
    return Added::New;
}

void GoodCallsTable::normaliseBands()
{
    for (std::size_t i = 0; i < records_.size(); ++i)
        normaliseBands(i);
}

void GoodCallsTable::normaliseBands(std::size_t index)
{
    auto& bands = records_.at(index).bands;
    bands = formats::fixedSlotBands(formats::bandSlotsIn(bands));
}

std::string alphaSortKey(std::string_view call)
{
    const auto digit = [&](std::size_t i) { return i < call.size() && call[i] >= '0' && call[i] <= '9'; };
    if (digit(1))
        return std::string(call.substr(2));
    if (digit(2))
        return std::string(call.substr(3));
    return std::string(call);
}

void alphaSort(std::vector<formats::GoodCallsRecord>& records)
{
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return alphaSortKey(a.call) < alphaSortKey(b.call);
    });
}

void gridSort(std::vector<formats::GoodCallsRecord>& records)
{
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.grid < b.grid; });
}

std::string displayLine(const formats::GoodCallsRecord& record, bool gridListing)
{
    std::string line = record.call;
    if (line.size() < 9)
        line.resize(9, ' ');
    if (gridListing && record.grid == "VAR")
        line += ' ';
    return line + record.grid + "   " + record.bands;
}

} // namespace zentrel::gravlin
