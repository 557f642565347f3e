#include "logger/reports/log_editor.h"

#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/core_session.h"
#include "logger/core/dupe_check.h"
#include "logger/core/scoring.h"

#include <algorithm>

namespace zentrel::reports {

using formats::LogLine;
using formats::toUpperAscii;
using formats::trimBlanks;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

struct Column {
    std::size_t first;
    std::size_t width;
};

// Where each box is written. The call box shows 12 characters of its 13
// columns, so column 39 stays a separator.
constexpr std::array<Column, EditFieldCount> Columns = {{
    {1, 5},   // band
    {7, 4},   // mode
    {11, 8},  // date
    {21, 4},  // time
    {27, 13}, // call
    {45, 6},  // own grid
    {58, 6},  // worked grid
    {73, 0},  // points: the contest's width, to the end of the line
}};
constexpr std::size_t MarkerColumn = 65;
constexpr std::size_t MarkerWidth = 7;

int idx(EditField f) { return static_cast<int>(f); }

std::string trimmedColumns(std::string_view line, std::size_t first, std::size_t last)
{
    return trimBlanks(LogLine::columns(line, first, last));
}

std::string bandCapitals(std::string_view text)
{
    const std::string upper = toUpperAscii(trimBlanks(text));
    return upper == "LASER" ? std::string("Laser") : upper;
}

std::string firstFour(std::string_view grid) { return toUpperAscii(grid.substr(0, std::min<std::size_t>(4, grid.size()))); }

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The points are the line's last field, in the contest's width and with no
// blanks after them.
void writePoints(std::string& line, std::string_view points, std::string_view contestCode)
{
    line.resize(std::min<std::size_t>(line.size(), 72));
    putColumns(line, 73, formats::pointsWidth(contestCode), points);
    while (line.size() > 73 && line.back() == ' ')
        line.pop_back();
}

} // namespace

void putColumns(std::string& line, std::size_t first, std::size_t width, std::string_view text)
{
    const std::size_t end = first - 1 + width;
    if (line.size() < end)
        line.resize(end, ' ');
    std::string cell(text.substr(0, std::min(width, text.size())));
    cell.resize(width, ' ');
    line.replace(first - 1, width, cell);
}

std::string gridForm(std::string_view text)
{
    std::string grid = toUpperAscii(trimBlanks(text));
    if (grid.size() == 6)
        grid = grid.substr(0, 4) + formats::toLowerAscii(grid.substr(4));
    return grid;
}

EditFields editFieldsOf(std::string_view line, std::string_view contestCode)
{
    EditFields f;
    f[idx(EditField::Band)] = trimmedColumns(line, 1, 5);
    f[idx(EditField::Mode)] = trimmedColumns(line, 7, 9);
    f[idx(EditField::Date)] = trimmedColumns(line, 11, 18);
    f[idx(EditField::Time)] = trimmedColumns(line, 21, 24);
    f[idx(EditField::Call)] = trimmedColumns(line, 27, 38);
    f[idx(EditField::OwnGrid)] = trimmedColumns(line, 45, 50);
    f[idx(EditField::Grid)] = std::string(LogLine::columns(line, 58, 63));
    f[idx(EditField::Points)] = trimmedColumns(line, 73, 72 + formats::pointsWidth(contestCode));
    return f;
}

bool renumberBandMults(std::vector<std::string>& lines, std::string_view band, std::string_view contestCode)
{
    const bool pairs = core::isDistanceContest(contestCode);
    std::vector<std::string> seen;
    bool changed = false;
    int n = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::string& line = lines[i];
        if (trimmedColumns(line, 1, 5) != band)
            continue;
        std::string key = firstFour(trimBlanks(LogLine::columns(line, 58, 61)));
        if (pairs)
            key += "|" + firstFour(trimBlanks(LogLine::columns(line, 45, 48)));
        std::string marker;
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
            seen.push_back(key);
            marker = std::to_string(++n) + "-" + std::string(band);
        }
        const std::string before = line;
        putColumns(line, MarkerColumn, MarkerWidth, marker);
        changed = changed || line != before;
    }
    return changed;
}

LogEditor::LogEditor(core::CoreSession& session) : session_(session), dialogs_(session.dialogs()) {}

bool LogEditor::open()
{
    const core::LogBook& log = session_.log();
    if (log.qsoCount() == 0 || log.logFileName().empty())
        return false;
    lines_ = log.lines();
    base_ = lines_;
    code_ = log.contestCode();
    changed_ = false;
    selected_ = 0;
    adding_ = false;
    lastMatch_ = 0;
    const auto copy = formats::replaceAtomically(formats::resolveInFolder(log.loggingFolder(), log.undoCopyName()),
                                                 formats::joinCrLf(lines_));
    if (!copy)
        dialogs_.message("The copy " + log.undoCopyName() + " could not be written:\n" + copy.error(),
                         " File not written", Icon::Warning);
    return true;
}

std::vector<std::string> LogEditor::listEntries() const
{
    return lines_.size() > 2 ? std::vector<std::string>(lines_.begin() + 2, lines_.end()) : std::vector<std::string>{};
}

void LogEditor::select(int lineIndex)
{
    if (lineIndex < 3 || lineIndex > static_cast<int>(lines_.size()))
        return;
    selected_ = lineIndex;
    fields_ = editFieldsOf(lines_[static_cast<std::size_t>(lineIndex - 1)], code_);
}

LogEditor::Reply LogEditor::enter(EditField field, const std::string& text)
{
    if (adding_)
        return addValue(field, text);
    if (selected_ == 0)
        return {};
    return change(field, text);
}

std::optional<std::string> LogEditor::dupeWarning(int lineIndex, std::string_view band, std::string_view call) const
{
    // A rover or mobile may be worked again from every grid it moves to.
    if (core::isRoverCall(call))
        return std::nullopt;
    const std::string& own = lines_[static_cast<std::size_t>(lineIndex - 1)];
    const std::string ownGrid = firstFour(LogLine(own).ownGrid());
    for (std::size_t i = 2; i < lines_.size(); ++i) {
        if (static_cast<int>(i) == lineIndex - 1)
            continue;
        const LogLine other(lines_[i]);
        if (other.band() == band && other.call() == call && firstFour(other.ownGrid()) == ownGrid)
            return std::string(call) + " would be a dupe for " + std::string(band) + " MHz at " + other.time();
    }
    return std::nullopt;
}

void LogEditor::recomputePoints(std::string& line, std::string_view band) const
{
    // The distance sprint's points are kilometres, kept as logged.
    const std::optional<int> points = core::qsoPoints(code_, band);
    if (!points)
        return;
    line.resize(std::min<std::size_t>(line.size(), 72));
    line.resize(72, ' ');
    line += core::pointsField(code_, *points);
}

namespace {

LogEditor::Reply refusal(const char* message)
{
    LogEditor::Reply r;
    r.beep = true;
    r.message = message;
    return r;
}

} // namespace

LogEditor::Reply LogEditor::change(EditField field, const std::string& typed)
{
    Reply r;
    std::string& line = selectedLine();
    const Column col = Columns[static_cast<std::size_t>(idx(field))];
    std::string text = trimBlanks(typed);
    switch (field) {
    case EditField::Band: {
        text = bandCapitals(text);
        if (text.empty() || text == LogLine(line).band()) {
            r.message = editor_text::NoBandChange;
            return r;
        }
        if (core::bandIndex(text) == 0)
            return refusal(editor_text::InvalidBand);
        if (auto dupe = dupeWarning(selected_, text, LogLine(line).call())) {
            r.beep = true;
            r.message = *dupe;
            return r;
        }
        const std::string oldBand = LogLine(line).band();
        recomputePoints(line, text);
        putColumns(line, col.first, col.width, text);
        // Both bands: the QSO left a multiplier on the old band and may
        // bring one to the new.
        renumberBandMults(lines_, oldBand, code_);
        renumberBandMults(lines_, text, code_);
        break;
    }
    case EditField::Call: {
        text = toUpperAscii(text);
        if (text == LogLine(line).call() || text.size() < 3 || text.size() > 12) {
            r.message = editor_text::NoCallChange;
            r.box = LogLine(line).call();
            return r;
        }
        const std::string band = LogLine(line).band();
        if (auto dupe = dupeWarning(selected_, band, text)) {
            r.beep = true;
            r.message = *dupe;
            r.box = LogLine(line).call();
            return r;
        }
        recomputePoints(line, band);
        putColumns(line, col.first, col.width, text);
        break;
    }
    case EditField::Grid: {
        text = gridForm(text);
        if (text.empty() || text == LogLine(line).grid()) {
            r.message = editor_text::NoMultChange;
            return r;
        }
        if (text.size() > col.width)
            return refusal(editor_text::TooLong);
        putColumns(line, col.first, col.width, text);
        renumberBandMults(lines_, LogLine(line).band(), code_);
        break;
    }
    case EditField::OwnGrid:
        text = gridForm(text);
        [[fallthrough]];
    case EditField::Mode:
    case EditField::Date:
    case EditField::Time:
        if (field == EditField::Mode)
            text = toUpperAscii(text);
        if (text.size() > col.width)
            return refusal(editor_text::TooLong);
        putColumns(line, col.first, col.width, text);
        // The distance sprint counts pairs of worked and own grid.
        if (field == EditField::OwnGrid)
            renumberBandMults(lines_, LogLine(line).band(), code_);
        break;
    case EditField::Points:
        if (!allDigits(text) || text.size() > formats::pointsWidth(code_))
            return refusal(editor_text::PointsDigits);
        writePoints(line, text, code_);
        break;
    }
    markChanged();
    select(selected_);
    r.accepted = true;
    return r;
}

bool LogEditor::startAdd()
{
    if (selected_ < 3)
        return false;
    adding_ = true;
    buffer_ = {};
    entered_ = {};
    return true;
}

void LogEditor::endAdd() { adding_ = false; }

std::string LogEditor::addHint() const
{
    return "QSO with " + LogLine(lines_[static_cast<std::size_t>(selected_ - 1)]).call() +
           " will follow the added QSO.";
}

std::vector<std::string> LogEditor::neighbours() const
{
    std::vector<std::string> out;
    for (int n = selected_ - 1; n <= selected_ + 1; ++n)
        if (n >= 1 && n <= static_cast<int>(lines_.size()))
            out.push_back(lines_[static_cast<std::size_t>(n - 1)]);
    return out;
}

LogEditor::Reply LogEditor::addValue(EditField field, const std::string& typed)
{
    Reply r;
    const int f = idx(field);
    const Column col = Columns[static_cast<std::size_t>(f)];
    std::string text = trimBlanks(typed);
    switch (field) {
    case EditField::Band: {
        text = bandCapitals(text);
        if (core::bandIndex(text) == 0)
            return refusal(editor_text::InvalidBand);
        // The QSOs of one band share date, time, mode and own grid often
        // enough that the first one on the band is a good start.
        for (std::size_t i = 2; i < lines_.size(); ++i) {
            if (LogLine(lines_[i]).band() != text)
                continue;
            const EditFields from = editFieldsOf(lines_[i], code_);
            for (EditField e : {EditField::Date, EditField::Time, EditField::Points, EditField::Mode, EditField::OwnGrid})
                buffer_[idx(e)] = from[idx(e)];
            break;
        }
        // The points follow the band by the contest's table where it has one.
        if (const auto points = core::qsoPoints(code_, text))
            buffer_[idx(EditField::Points)] = std::to_string(*points);
        for (EditField e : {EditField::Date, EditField::Time, EditField::Points, EditField::Mode, EditField::OwnGrid})
            entered_[idx(e)] = true;
        break;
    }
    case EditField::Date:
    case EditField::Time:
        if (text.size() != col.width) {
            r.beep = true;
            return r;
        }
        break;
    case EditField::Call:
        text = toUpperAscii(text);
        if (text.size() < 3 || text.size() > 12) {
            r.box = std::string();
            return r;
        }
        break;
    case EditField::OwnGrid:
    case EditField::Grid:
    case EditField::Mode:
        text = field == EditField::Mode ? toUpperAscii(text) : gridForm(text);
        if (text.size() > col.width)
            return refusal(editor_text::TooLong);
        break;
    case EditField::Points:
        if (!allDigits(text) || text.size() > formats::pointsWidth(code_))
            return refusal(editor_text::PointsDigits);
        break;
    }
    buffer_[static_cast<std::size_t>(f)] = text;
    entered_[f] = true;
    r.accepted = true;
    if (f + 1 < EditFieldCount)
        r.next = static_cast<EditField>(f + 1);
    return r;
}

LogEditor::Reply LogEditor::acceptAdd()
{
    Reply r;
    if (!adding_ || std::find(entered_.begin(), entered_.end(), false) != entered_.end()) {
        r.message = editor_text::AllEntries;
        return r;
    }
    std::string line = lines_[static_cast<std::size_t>(selected_ - 1)];
    for (int f = 0; f < EditFieldCount; ++f) {
        const std::string& value = buffer_[static_cast<std::size_t>(f)];
        if (value.empty())
            continue;
        const Column col = Columns[static_cast<std::size_t>(f)];
        if (f == idx(EditField::Points))
            writePoints(line, value, code_);
        else
            putColumns(line, col.first, col.width, value);
    }
    const std::string band = LogLine(line).band();
    lines_.insert(lines_.begin() + (selected_ - 1), std::move(line));
    renumberBandMults(lines_, band, code_);
    adding_ = false;
    markChanged();
    select(selected_);
    r.accepted = true;
    r.message = editor_text::ChangesMade;
    return r;
}

bool LogEditor::deleteSelected()
{
    if (selected_ < 3 || adding_)
        return false;
    const LogLine qso(lines_[static_cast<std::size_t>(selected_ - 1)]);
    const std::string question = "Are you sure you want to delete QSO:\n\n   " + qso.call() + "  on  " + qso.band() +
                                 " MHz.  @ " + qso.time() + " UTC";
    // Cancel is the default: a second Enter never deletes a QSO.
    if (dialogs_.ask(question, editor_text::DeleteTitle, Icon::Warning, Buttons::OkCancel, Answer::Cancel) != Answer::Ok)
        return false;
    const std::string band = qso.band();
    lines_.erase(lines_.begin() + (selected_ - 1));
    renumberBandMults(lines_, band, code_);
    dialogs_.beep();
    markChanged();
    selected_ = 0;
    return true;
}

void LogEditor::renumber(std::string_view band)
{
    if (renumberBandMults(lines_, bandCapitals(band), code_))
        markChanged();
    if (selected_ != 0)
        select(selected_);
}

std::optional<std::string> LogEditor::findFrom(int fromLine)
{
    for (int n = std::max(fromLine, 3); n <= static_cast<int>(lines_.size()); ++n) {
        if (LogLine(lines_[static_cast<std::size_t>(n - 1)]).call() == searched_) {
            lastMatch_ = n;
            select(n);
            return std::nullopt;
        }
    }
    lastMatch_ = 0;
    return std::string();
}

std::optional<std::string> LogEditor::search()
{
    const auto answer = dialogs_.input(editor_text::SearchPrompt, editor_text::SearchTitle, "");
    if (!answer || trimBlanks(*answer).empty())
        return std::nullopt;
    searched_ = toUpperAscii(trimBlanks(*answer));
    if (findFrom(3))
        return *answer + " not found";
    return std::nullopt;
}

std::optional<std::string> LogEditor::nextCall()
{
    if (lastMatch_ == 0 || findFrom(lastMatch_ + 1))
        return std::string(editor_text::CallNotFound);
    return std::nullopt;
}

bool LogEditor::save()
{
    // The session refuses to write over a log another program changed since
    // it was loaded, and says so; the edit stays here.
    if (!session_.replaceLog(lines_, base_))
        return false;
    // QSOs logged while the editor was open are in the log after the
    // edited ones; the editor goes on from the log as it now is.
    lines_ = session_.log().lines();
    base_ = lines_;
    changed_ = false;
    return true;
}

std::string LogEditor::aboutText() const
{
    const std::string& name = session_.log().logFileName();
    return "[" + name.substr(0, name.size() >= 4 ? name.size() - 4 : 0) +
           ".RL1]  was saved to the logging directory.\n\n"
           "You can edit the data in a log file. Check your log printouts\n"
           "and screen outputs for errors. It may be necessary to edit\n"
           "the log file in [ a text editor ] for example. A good rule of\n"
           "thumb is: Check the QSO for accuracy before you [Enter] it. Also,\n"
           "it is easier to delete the last QSO [DL] right after you enter\n"
           "it, by entering [DL] into the call input.";
}

} // namespace zentrel::reports
