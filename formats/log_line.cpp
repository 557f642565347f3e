#include "formats/log_line.h"

#include "formats/grid_text.h"
#include "formats/text_file.h"

#include <array>
#include <cstdio>
#include <utility>

namespace zentrel::formats {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimmedColumns(std::string_view text, std::size_t first, std::size_t last)
{
    return trimBlanks(LogLine::columns(text, first, last));
}

// One field of a line being built: its text must fit `width` and hold no
// line end; it is padded on the right to `width`.
class LineWriter {
public:
    bool put(std::string_view value, std::size_t width, const char* field)
    {
        if (!ok())
            return false;
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
            return fail(BuiltLine::Fault::LineBreak, field, width);
        if (value.size() > width)
            return fail(BuiltLine::Fault::TooLong, field, width);
        line_.text += value;
        line_.text.append(width - value.size(), ' ');
        return true;
    }
    void literal(std::string_view text) { line_.text += text; }
    bool ok() const { return static_cast<bool>(line_); }

    BuiltLine finish() &&
    {
        if (!ok())
            line_.text.clear();
        return std::move(line_);
    }

private:
    bool fail(BuiltLine::Fault fault, const char* field, std::size_t width)
    {
        line_.fault = fault;
        line_.field = field;
        line_.width = width;
        return false;
    }

    BuiltLine line_;
};

// The width of a field is what its reader takes back: band 1-5 and mode 7-9,
// so the sixth band column and the fourth mode column stay blank.
constexpr std::size_t BandWidth = 5;
constexpr std::size_t ModeWidth = 3;
constexpr std::size_t DateWidth = 8;
constexpr std::size_t TimeWidth = 4;
constexpr std::size_t CallWidth = 13;
constexpr std::size_t OwnGridWidth = 7;
constexpr std::size_t ReportWidth = 6;
constexpr std::size_t GridWidth = 7;
constexpr std::size_t MarkerWidth = 8;
// A call filling all 15 columns of line 2 would run into the code and no
// longer read back as a word of its own.
constexpr std::size_t StationCallWidth = 14;

} // namespace

std::string_view LogLine::columns(std::string_view text, std::size_t first, std::size_t last)
{
    if (first == 0 || first > text.size() || last < first)
        return {};
    return text.substr(first - 1, last - first + 1);
}

std::string LogLine::band() const { return trimmedColumns(text_, 1, 5); }
std::string LogLine::mode() const { return trimmedColumns(text_, 7, 9); }
std::string LogLine::date() const { return std::string(columns(text_, 11, 18)); }
std::string LogLine::time() const { return std::string(columns(text_, 21, 24)); }
std::string LogLine::call() const { return trimmedColumns(text_, 27, 39); }
std::string LogLine::ownGrid() const { return trimmedColumns(text_, 45, 51); }
std::string LogLine::report() const { return trimmedColumns(text_, 52, 57); }
std::string LogLine::grid() const { return trimmedColumns(text_, 58, 64); }
std::string LogLine::marker() const { return trimmedColumns(text_, 65, 72); }
std::string LogLine::pointsText() const { return std::string(columns(text_, 73, text_.size())); }

long long LogLine::points(std::string_view contestCode) const
{
    long long value = 0;
    for (char c : trimBlanks(columns(text_, 73, 72 + pointsWidth(contestCode)))) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool LogLine::isNewMult() const { return text_.size() >= 65 && !isBlank(text_[64]); }

bool LogLine::isDupe() const
{
    // The points field from column 73: "0" there is a dupe in every width,
    // also the distance sprint's six columns ("0     "). A line too short
    // to reach it is judged by its last two characters.
    const std::string_view tail = text_.size() >= 73 ? columns(text_, 73, text_.size())
                                  : text_.size() > 2 ? text_.substr(text_.size() - 2)
                                                     : text_;
    std::string kept;
    for (char c : tail)
        if (c != ' ')
            kept += c;
    return kept == "0";
}

std::string logDate(int month, int day, int year)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", month, day, ((year % 100) + 100) % 100);
    return text;
}

std::string logTime(int hour, int minute)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d", hour, minute);
    return text;
}

std::size_t pointsWidth(std::string_view contestCode)
{
    if (contestCode == "03")
        return 2;
    if (contestCode == "06")
        return 6;
    return 1;
}

BuiltLine buildQsoLine(const QsoFields& qso, std::string_view contestCode)
{
    // A QSO at midnight is logged a minute later, so its time never reads as
    // "no time" and always falls on the date written beside it.
    const std::string time = (qso.time == "0000" || qso.time == "2400") ? std::string("0001") : qso.time;

    LineWriter w;
    w.put(qso.band, BandWidth, "band");
    w.literal(" ");
    w.put(qso.mode, ModeWidth, "mode");
    w.literal(" ");
    w.put(qso.date, DateWidth, "date");
    w.literal("  ");
    w.put(time, TimeWidth, "time");
    w.literal("  ");
    w.put(toUpperAscii(qso.call), CallWidth, "call");
    w.literal("     ");
    w.put(normaliseGrid(qso.ownGrid), OwnGridWidth, "own grid");
    w.put(qso.report, ReportWidth, "report");
    w.put(normaliseGrid(qso.grid), GridWidth, "grid");
    w.put(qso.marker, MarkerWidth, "marker");
    // The UHF contest's save step adds a space to the points; either way the
    // field is the points left-justified in its width.
    w.put(trimBlanks(qso.points), pointsWidth(contestCode), "points");
    return std::move(w).finish();
}

namespace {

// Both forms of line 2 differ only in the blanks after the date.
BuiltLine headerLine(std::string_view date, std::size_t gap, std::string_view stationCall,
                     std::string_view contestCode)
{
    LineWriter w;
    w.put(date, DateWidth, "date");
    w.literal(std::string(gap, ' '));
    w.put(stationCall, StationCallWidth, "station call");
    w.literal(" ");
    w.put(contestCode, 2, "contest code");
    return std::move(w).finish();
}

} // namespace

BuiltLine headerLineFileForm(std::string_view date, std::string_view stationCall, std::string_view contestCode)
{
    return headerLine(date, 6, stationCall, contestCode);
}

BuiltLine headerLineMemoryForm(std::string_view date, std::string_view stationCall, std::string_view contestCode)
{
    return headerLine(date, 7, stationCall, contestCode);
}

std::string contestCodeOf(std::string_view line2)
{
    return std::string(line2.size() > 2 ? line2.substr(line2.size() - 2) : line2);
}

std::string stationCallOf(std::string_view line2)
{
    std::size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < line2.size() && isBlank(line2[pos]))
            ++pos;
    };
    const auto word = [&] {
        const std::size_t start = pos;
        while (pos < line2.size() && !isBlank(line2[pos]))
            ++pos;
        return line2.substr(start, pos - start);
    };
    // A line that starts blank has no date; its first word is the call.
    if (!line2.empty() && !isBlank(line2.front()))
        word();
    skipBlanks();
    return std::string(word());
}

std::string convertLegacyBands(std::string line)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Legacy = {{
        {"24000", "24G  "}, {"47000", "47G  "}, {"76000", "76G  "}}};
    const auto convert = [&line](std::size_t first, bool trimmed) {
        std::string_view field = LogLine::columns(line, first, first + 4);
        const std::string text = trimmed ? trimBlanks(field) : std::string(field);
        for (const auto& [old, now] : Legacy) {
            if (text == old) { // five characters, so the line reaches the whole field
                line.replace(first - 1, 5, now);
                return;
            }
        }
    };
    convert(1, true);
    convert(67, false);
    return line;
}

} // namespace zentrel::formats
