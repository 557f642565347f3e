#include "logger/grid/six_digit_file.h"

#include "formats/delimited.h"
#include "formats/grid_text.h"
#include "formats/text_file.h"

#include <vector>

namespace zentrel::grid {

namespace {

struct StoredPairs {
    bool read = false;
    bool lastLineUnterminated = false;
    std::vector<std::string> values; // call, grid, call, grid ...
};

StoredPairs readPairs(const std::filesystem::path& file)
{
    StoredPairs pairs;
    const auto read = formats::readTextLines(file);
    if (!read)
        return pairs;
    const formats::TextLines& lines = read.value();
    pairs.read = true;
    pairs.lastLineUnterminated = lines.lastLineUnterminated;
    pairs.values = formats::readDelimited(formats::joinCrLf(lines.lines));
    return pairs;
}

} // namespace

std::optional<std::string> storedSixDigitGrid(const std::filesystem::path& loggingFolder, std::string_view call)
{
    const StoredPairs pairs = readPairs(formats::resolveInFolder(loggingFolder, SixDigitFileName));
    for (std::size_t i = 0; i + 1 < pairs.values.size(); i += 2) {
        if (pairs.values[i] == call)
            return formats::normaliseGrid(pairs.values[i + 1]);
    }
    return std::nullopt;
}

SixDigitSave saveSixDigitGrid(const std::filesystem::path& loggingFolder, std::string_view call,
                              std::string_view grid)
{
    const std::string wantedCall = formats::toUpperAscii(formats::trimBlanks(call));
    const std::string wantedGrid = formats::toUpperAscii(formats::trimBlanks(grid));
    if (wantedCall.empty() || wantedGrid.size() < 6)
        return SixDigitSave::Ignored;

    const std::filesystem::path file = formats::resolveInFolder(loggingFolder, SixDigitFileName);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return SixDigitSave::Failed;
    const StoredPairs pairs = readPairs(file);
    if (!pairs.read)
        return SixDigitSave::Failed;
    for (std::size_t i = 0; i < pairs.values.size(); i += 2) {
        if (pairs.values[i] == wantedCall)
            return SixDigitSave::AlreadyStored;
    }

    // A last line without its line end would swallow the new call.
    std::string record = pairs.lastLineUnterminated ? "\r\n" : "";
    // A damaged file with a call and no grid at its end: an empty grid
    // closes that pair, or the new call would be read as its grid and every
    // pair after it would be out of step.
    if (pairs.values.size() % 2 != 0)
        record += formats::quoteField("") + "\r\n";
    record += formats::joinCrLf({formats::quoteField(wantedCall), formats::quoteField(wantedGrid)});
    if (!formats::appendDurable(file, record))
        return SixDigitSave::Failed;
    return SixDigitSave::Saved;
}

bool GridCaption::showSaveResult(SixDigitSave result)
{
    if (result == SixDigitSave::Ignored)
        return false;
    red_ = false;
    text_ = result == SixDigitSave::Failed ? "Error..." : "Saved...";
    return true;
}

void GridCaption::timerFired(bool callLabelRed)
{
    text_ = "Grid";
    if (!callLabelRed)
        red_ = true;
}

} // namespace zentrel::grid
