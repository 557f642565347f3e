#include "formats/good_calls_file.h"

#include "formats/delimited.h"
#include "formats/field_caps.h"
#include "formats/text_file.h"

#include <algorithm>
#include <limits>
#include <system_error>

namespace zentrel::formats {

namespace {

// Far beyond any real table (2,201 records of some 40 bytes); anything
// bigger is not a good-calls file and is not read into memory.
constexpr std::uintmax_t MaxFileBytes = 16U * 1024U * 1024U;

// Calls for every line of `text` without its end (LF or CR LF); a last line
// without an end counts too.
template <typename Fn>
void forEachLine(std::string_view text, Fn&& fn)
{
    std::size_t start = 0;
    std::size_t number = 1;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        const std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        if (end > start && text[end - 1] == '\r')
            --end;
        if (!fn(text.substr(start, end - start), number))
            return;
        start = next;
        ++number;
    }
}

// Reads delimited values in groups of `perRecord`. A NUL byte (what a torn
// write or a binary file leaves) or an unclosed quotation mark ends the
// reading with a fault, and so does a last record short of values: the
// values would otherwise land in the wrong fields.
template <typename Record, typename Make>
void readRecords(std::string_view text, std::size_t perRecord, std::size_t maxRecords, std::vector<Record>& records,
                 std::optional<FileFault>& fault, Make&& make)
{
    std::vector<std::string> pending;
    std::size_t pendingSince = 0;
    forEachLine(text, [&](std::string_view line, std::size_t number) {
        if (records.size() >= maxRecords)
            return false;
        if (line.find('\0') != std::string_view::npos) {
            fault = FileFault{number, "NUL byte in the line"};
            return false;
        }
        if (std::count(line.begin(), line.end(), '"') % 2 != 0) {
            fault = FileFault{number, "unclosed quotation mark"};
            return false;
        }
        for (std::string& value : readDelimited(line)) {
            if (pending.empty())
                pendingSince = number;
            pending.push_back(std::move(value));
            if (pending.size() == perRecord) {
                records.push_back(make(pending));
                pending.clear();
                if (records.size() >= maxRecords)
                    return false;
            }
        }
        return true;
    });
    if (!fault && !pending.empty())
        fault = FileFault{pendingSince, "the last record is incomplete"};
}

} // namespace

// --- bands ------------------------------------------------------------------------

std::optional<std::size_t> goodCallsSlot(std::string_view bandName)
{
    static constexpr std::array<std::string_view, GoodCallsSlotCount> logNames = {
        "50", "144", "222", "432", "903", "1296", "2304", "3456", "5760", "10368"};
    for (std::size_t slot = 0; slot < GoodCallsSlotCount; ++slot)
        if (bandName == logNames[slot] || bandName == GoodCallsBandNames[slot])
            return slot;
    return std::nullopt;
}

BandSlots bandSlotsIn(std::string_view text)
{
    const std::string upper = toUpperAscii(text);
    BandSlots slots;
    for (std::size_t slot = 0; slot < GoodCallsSlotCount; ++slot)
        slots[slot] = upper.find(GoodCallsBandNames[slot]) != std::string::npos;
    return slots;
}

std::string fixedSlotBands(BandSlots slots)
{
    std::string text;
    for (std::size_t slot = 0; slot < GoodCallsSlotCount; ++slot) {
        const std::string_view name = GoodCallsBandNames[slot];
        if (slots[slot])
            (text += name) += '-';
        else if (name == "50")
            text += "   ";
        else if (name != "10.3")
            text += "    ";
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    if (!text.empty() && text.back() == '-')
        text.pop_back();
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '-' && text[i + 1] == ' ')
            text[i] = ' ';
    return text;
}

// --- GRAVLIN.dat ------------------------------------------------------------------

GoodCallsRead readGoodCalls(std::string_view text)
{
    GoodCallsRead read;
    readRecords(text, 3, std::numeric_limits<std::size_t>::max(), read.records, read.fault,
                [](std::vector<std::string>& v) {
                    return GoodCallsRecord{capped(std::move(v[0]), DataFieldCap), capped(std::move(v[1]), DataFieldCap),
                                           capped(std::move(v[2]), DataFieldCap)};
                });
    return read;
}

GoodCallsRead readGoodCallsFile(const std::filesystem::path& file)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > MaxFileBytes)
        return {{}, FileFault{0, "the file is too large"}};
    const auto bytes = readWholeFile(file);
    if (!bytes)
        return {{}, FileFault{0, bytes.error()}};
    return readGoodCalls(bytes.value());
}

std::string writeGoodCalls(const std::vector<GoodCallsRecord>& records)
{
    std::string text;
    for (const GoodCallsRecord& r : records)
        for (const std::string* field : {&r.call, &r.grid, &r.bands})
            (text += quoteField(*field)) += "\r\n";
    return text;
}

FileStatus saveGoodCallsFile(const std::filesystem::path& file, const std::vector<GoodCallsRecord>& records)
{
    return replaceAtomically(file, writeGoodCalls(records));
}

// --- LOGFILES.MAK -----------------------------------------------------------------

std::vector<std::string> readLogFilesList(std::string_view text)
{
    std::vector<std::string> names;
    forEachLine(text, [&](std::string_view line, std::size_t) {
        std::string name = trimBlanks(line);
        if (!name.empty())
            names.push_back(capped(std::move(name), FileNameCap));
        return true;
    });
    return names;
}

std::string writeLogFilesList(const std::vector<std::string>& names)
{
    std::vector<std::string> lines;
    bool checkList = false;
    for (const std::string& name : names) {
        std::string lower = toLowerAscii(trimBlanks(name));
        // A line end would turn one name into two.
        std::replace_if(lower.begin(), lower.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        if (lower.empty() || std::find(lines.begin(), lines.end(), lower) != lines.end())
            continue;
        if (lower == CheckListLogName)
            checkList = true;
        else
            lines.push_back(std::move(lower));
    }
    if (checkList)
        lines.emplace_back(CheckListLogName);
    return joinCrLf(lines);
}

FileStatus saveLogFilesList(const std::filesystem::path& file, const std::vector<std::string>& names)
{
    return replaceAtomically(file, writeLogFilesList(names));
}

// --- CKLIST.DAT -------------------------------------------------------------------

CheckListRead readCheckList(std::string_view text, std::size_t maxRecords)
{
    CheckListRead read;
    readRecords(text, 4, maxRecords, read.records, read.fault, [](std::vector<std::string>& v) {
        return CheckListRecord{capped(std::move(v[0]), DataFieldCap), capped(std::move(v[1]), NoteFieldCap),
                               capped(std::move(v[2]), DataFieldCap), capped(std::move(v[3]), DataFieldCap)};
    });
    return read;
}

std::string writeCheckList(const std::vector<CheckListRecord>& records)
{
    std::vector<std::string> lines;
    lines.reserve(records.size());
    for (const CheckListRecord& r : records)
        lines.push_back(writeDelimitedLine({r.call, r.note, r.bands, r.grid}));
    return joinCrLf(lines);
}

// --- CK2LIST.DAT ------------------------------------------------------------------

Check2Entry check2Entry(std::string_view line)
{
    // Cut, the note is trimmed again: a blank left at the cut would not read
    // back the same.
    return {trimBlanks(line.substr(0, 6)),
            line.size() > 7 ? trimBlanks(capped(trimBlanks(line.substr(7)), NoteFieldCap)) : std::string()};
}

std::vector<Check2Entry> readCheck2List(std::string_view text, std::size_t maxLines)
{
    std::vector<Check2Entry> entries;
    forEachLine(text, [&](std::string_view line, std::size_t) {
        if (entries.size() >= maxLines)
            return false;
        entries.push_back(check2Entry(line));
        return true;
    });
    return entries;
}

std::optional<std::string> check2Line(std::string_view call, std::string_view note)
{
    const std::string trimmed = trimBlanks(call);
    const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
    if (trimmed.size() > 6 || std::any_of(trimmed.begin(), trimmed.end(), lineEnd)
        || std::any_of(note.begin(), note.end(), lineEnd))
        return std::nullopt;
    std::string line = trimmed;
    line.resize(7, ' ');
    line += note;
    return line;
}

} // namespace zentrel::formats
