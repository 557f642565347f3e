#include "tarnwick/master_update.h"

#include "formats/adif.h"
#include "formats/text_file.h"

#include <algorithm>

namespace zentrel::tarnwick {

namespace fs = std::filesystem;

namespace {

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// `width` characters from a 1-based column, trimmed; what the line does not
// reach is left out.
std::string field(std::string_view line, int column, std::size_t width)
{
    if (column < 1 || static_cast<std::size_t>(column) > line.size())
        return {};
    return formats::trimBlanks(line.substr(static_cast<std::size_t>(column) - 1, width));
}

// The length of the stored grid: the single digit after the first ":" at or
// after position 24; a line without one counts as length 0 and is replaced.
int storedGridLength(std::string_view line)
{
    const std::size_t colon = line.size() >= 24 ? line.find(':', 23) : std::string_view::npos;
    if (colon == std::string_view::npos || colon + 1 >= line.size())
        return 0;
    const char digit = line[colon + 1];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

// Letters, digits and the slash of a portable call: anything else in the
// call column is no call.
bool isCallText(std::string_view call)
{
    if (call.empty())
        return false;
    for (const char c : call)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/'))
            return false;
    return true;
}

} // namespace

bool isCabrillo(const std::vector<std::string>& lines)
{
    return !lines.empty() && startsWith(formats::toUpperAscii(lines.front()), "START-OF-LOG:");
}

bool hasAdifHeader(const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        if (formats::toLowerAscii(line).find("<adif_ver:") != std::string::npos)
            return true;
    return false;
}

bool isPortableCall(std::string_view upperCall)
{
    return endsWith(upperCall, "/R") || endsWith(upperCall, "/M") || endsWith(upperCall, "/P") ||
           endsWith(upperCall, "/MM");
}

// A key is the text between a ">" at or after position 7 and any later ",".
// A call is at most twelve characters, so longer runs are never searched for.
template <typename F>
void MasterCallIndex::forEachKey(std::string_view text, F&& f)
{
    constexpr std::size_t LongestCall = 12;
    for (std::size_t open = text.find('>', 6); open != std::string_view::npos; open = text.find('>', open + 1))
        for (std::size_t comma = text.find(',', open + 1);
             comma != std::string_view::npos && comma - open - 1 <= LongestCall; comma = text.find(',', comma + 1))
            f(formats::toUpperAscii(text.substr(open + 1, comma - open - 1)));
}

MasterCallIndex::MasterCallIndex(const std::vector<std::string>& lines)
{
    lines_.reserve(lines.size() * 2);
    for (std::size_t i = 1; i < lines.size(); ++i)
        append(i, lines[i]);
}

std::size_t MasterCallIndex::find(std::string_view call) const
{
    const auto it = lines_.find(formats::toUpperAscii(call));
    return it == lines_.end() || it->second.empty() ? npos : it->second.front();
}

void MasterCallIndex::replace(std::size_t line, std::string_view oldText, std::string_view newText)
{
    forEachKey(oldText, [&](std::string key) {
        if (auto it = lines_.find(key); it != lines_.end()) {
            std::vector<std::size_t>& at = it->second;
            if (const auto place = std::lower_bound(at.begin(), at.end(), line); place != at.end() && *place == line)
                at.erase(place);
        }
    });
    append(line, newText);
}

void MasterCallIndex::append(std::size_t line, std::string_view text)
{
    forEachKey(text, [&](std::string key) {
        std::vector<std::size_t>& at = lines_[std::move(key)];
        const auto place = std::lower_bound(at.begin(), at.end(), line);
        if (place == at.end() || *place != line)
            at.insert(place, line);
    });
}

std::size_t updateMaster(const std::vector<std::string>& cabrillo, std::vector<std::string>& master,
                         const UpdateOptions& options, const std::function<void(std::size_t)>& progress)
{
    // Lines 1 to 7 are the Cabrillo header whatever they hold. Portable and
    // mobile stations are left out; they are dropped by the QSO line, not
    // before the header is counted off, so a header line that happens to
    // end in "/R" at the call column cannot push a QSO into the header.
    MasterCallIndex index(master);
    std::size_t used = 0;
    for (std::size_t i = 7; i < cabrillo.size(); ++i) {
        const std::string& line = cabrillo[i];
        if (!startsWith(line, "QSO:") || line.size() > MaxQsoLineLength)
            continue;
        if (isPortableCall(formats::toUpperAscii(field(line, options.callColumn, 12))))
            continue;
        const std::string call = field(line, options.callColumn, 12);
        if (!isCallText(call))
            continue;
        const std::string grid = field(line, options.gridColumn, 6);
        const std::string record = formats::adif::masterRecord(call, grid);
        if (const std::size_t at = index.find(call); at != MasterCallIndex::npos) {
            if (storedGridLength(master[at]) <= static_cast<int>(grid.size())) {
                index.replace(at, master[at], record);
                master[at] = record;
            }
        } else {
            master.push_back(record);
            index.append(master.size() - 1, record);
        }
        ++used;
        if (progress)
            progress(used);
    }
    return used;
}

formats::FileResult<UpdateOutcome> updateMasterFile(const fs::path& cabrillo, const fs::path& master,
                                                    const UpdateOptions& options,
                                                    const std::function<void(std::size_t)>& progress)
{
    auto source = formats::readTextLines(cabrillo);
    if (!source)
        return formats::FileError{source.error()};
    UpdateOutcome outcome;
    const auto tooLong = [&](const fs::path& file) {
        outcome.refusal = "The file " + file.string() + " has more than 20,000 lines; nothing was changed.";
        outcome.refusalTitle = " ADIF File Updater";
        return outcome;
    };
    if (!isCabrillo(source.value().lines)) {
        outcome.refusal = NotCabrilloText;
        outcome.refusalTitle = " ADIF File Updater";
        return outcome;
    }
    if (source.value().lines.size() > MaxLines)
        return tooLong(cabrillo);
    std::error_code ec;
    if (fs::equivalent(cabrillo, master, ec))
        return formats::FileError{"The target is the source file itself; nothing was changed."};
    auto target = formats::readTextLines(master);
    if (!target)
        return formats::FileError{target.error()};
    std::vector<std::string>& lines = target.value().lines;
    if (!hasAdifHeader(lines)) {
        outcome.refusal = NotAdifText;
        outcome.refusalTitle = master.string();
        return outcome;
    }
    if (lines.size() > MaxLines)
        return tooLong(master);
    // What the update did is counted against a copy of the file as read,
    // so the count does not depend on how the update finds its records.
    const std::vector<std::string> before = lines;
    updateMaster(source.value().lines, lines, options, progress);
    if (lines.size() > MaxLines) {
        outcome.refusal = "The updated file " + master.string() + " would hold more than 20,000 lines; nothing was changed.";
        outcome.refusalTitle = " ADIF File Updater";
        return outcome;
    }
    if (auto written = formats::replaceAtomically(master, formats::joinCrLf(lines)); !written)
        return formats::FileError{written.error()};
    outcome.lineCount = lines.size();
    outcome.added = lines.size() - before.size();
    for (std::size_t i = 0; i < before.size(); ++i)
        if (lines[i] != before[i])
            ++outcome.changed;
    return outcome;
}

std::string updateSummary(const UpdateOutcome& outcome)
{
    return std::to_string(outcome.added) + (outcome.added == 1 ? " record added, " : " records added, ") +
           std::to_string(outcome.changed) + " changed, " + std::to_string(outcome.lineCount) + " in the file";
}

int columnNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

} // namespace zentrel::tarnwick
