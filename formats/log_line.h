#pragma once
// The log file's lines: line 1 the contest title, line 2 date, station call
// and contest code, then one QSO a line at fixed 1-based columns. Every
// reader of QSO lines goes through LogLine so the columns live in one place.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zentrel::formats {

// A QSO line read by its columns. Holds a view: the text must outlive it
// (hence no construction from a temporary string). Short lines give empty or
// shortened fields.
class LogLine {
public:
    explicit LogLine(std::string_view text) : text_(text) {}
    explicit LogLine(const std::string& text) : text_(text) {}
    explicit LogLine(const char* text) : text_(text) {}
    explicit LogLine(std::string&&) = delete;

    std::string band() const;      // 1-5, trimmed
    std::string mode() const;      // 7-9, trimmed
    std::string date() const;      // 11-18
    std::string time() const;      // 21-24
    std::string call() const;      // 27-39, trimmed
    std::string ownGrid() const;   // 45-51, trimmed
    std::string report() const;    // 52-57, trimmed
    std::string grid() const;      // 58-64, trimmed
    std::string marker() const;    // 65-72, trimmed
    std::string pointsText() const; // 73 to the end, as it stands
    // The points as a number, read in the width the contest writes them
    // (one column, two in the UHF contest, six in the distance sprint);
    // the digits the field starts with, 0 when there are none.
    long long points(std::string_view contestCode) const;
    bool isNewMult() const;        // column 65 holds something
    bool isDupe() const;           // the points field (73 on) without spaces is "0"

    std::string_view text() const { return text_; }

    // Columns first..last (1-based, inclusive) as they stand; what the line
    // does not reach is left out.
    static std::string_view columns(std::string_view text, std::size_t first, std::size_t last);

private:
    std::string_view text_;
};

// The fields of a QSO as the entry line holds them.
struct QsoFields {
    std::string band;
    std::string mode;
    std::string date;    // "MM/DD/YY"
    std::string time;    // "HHMM"
    std::string call;
    std::string ownGrid;
    std::string report;
    std::string grid;
    std::string marker;  // new-multiplier marker such as "3-144", or empty
    std::string points;  // "2", "12", distance kilometres in the distance sprint
};

// The date and time of a QSO as the log writes them: "MM/DD/YY" (the
// year's last two digits) and "HHMM".
std::string logDate(int month, int day, int year);
std::string logTime(int hour, int minute);

// A built line, or the first field that cannot be written. A field is never
// cut or allowed to push the ones after it out of their columns (every
// reader takes them by position), and a line end inside a field would split
// the record: the caller refuses the save instead.
struct BuiltLine {
    enum class Fault { None, TooLong, LineBreak };
    std::string text;
    Fault fault = Fault::None;
    std::string field;     // "band", "mode", "date", "time", "call", "own grid", "report", "grid", "marker", "points", "station call"
    std::size_t width = 0; // the room that field has
    explicit operator bool() const { return fault == Fault::None; }
};

// Width of the points field for a contest code: 2 for "03", 6 for "06", else 1.
std::size_t pointsWidth(std::string_view contestCode);

// The QSO line. "0000" and "2400" are stored as "0001"; 6-character grids
// as FN20jk; the call in capitals; the points left-justified in their width.
BuiltLine buildQsoLine(const QsoFields& qso, std::string_view contestCode);

// Line 2 as it is written to a new file: date, the station call at column
// 15, the contest code at column 30.
BuiltLine headerLineFileForm(std::string_view date, std::string_view stationCall, std::string_view contestCode);
// Line 2 as the run that created the file keeps it in memory: date, seven
// spaces, the call at column 16 in 15 characters, the code at column 31.
BuiltLine headerLineMemoryForm(std::string_view date, std::string_view stationCall, std::string_view contestCode);

// Line 2 read back. Both forms occur on disk, so nothing depends on its
// exact columns: the code is the last two characters, the call the first
// word after the date.
std::string contestCodeOf(std::string_view line2);
std::string stationCallOf(std::string_view line2);

// Old logs name the millimetre bands by frequency: "24000", "47000" and
// "76000" in the band column (1-5) and in the band part of a one-digit
// multiplier marker (67-71) become "24G  ", "47G  ", "76G  ".
std::string convertLegacyBands(std::string line);

} // namespace zentrel::formats
