#pragma once
// "sixdigit.dat": 6-character grids of stations, kept as delimited pairs
// (call, grid), one value per line, so that a station worked again gets its
// precise grid without being asked. Pairs are only ever appended.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zentrel::grid {

inline constexpr std::string_view SixDigitFileName = "sixdigit.dat";

// The grid stored for `call` (compared exactly) in the logging folder's
// file, shown as FN20jk; none when the call is not there or the file cannot
// be read.
std::optional<std::string> storedSixDigitGrid(const std::filesystem::path& loggingFolder, std::string_view call);

enum class SixDigitSave {
    Ignored,       // no call, or no 6-character grid: nothing happens
    AlreadyStored, // the call is in the file already; nothing written
    Saved,
    Failed,        // missing file or a file error; nothing written
};

// The grid field double-clicked: appends call and grid (upper case) unless the call
// is already in the file. The file must exist; it may be empty.
SixDigitSave saveSixDigitGrid(const std::filesystem::path& loggingFolder, std::string_view call,
                              std::string_view grid);

// The "Grid" caption over the grid field while it reports a save and for
// the two seconds after.
class GridCaption {
public:
    // The label's normal colour, a light cyan.
    static constexpr unsigned NormalRgb = 0x80FFFF;

    const std::string& text() const { return text_; }
    bool red() const { return red_; }
    void setRed(bool red) { red_ = red; }

    // Returns true when the two-second timer is to be started.
    bool showSaveResult(SixDigitSave result);
    // The timer fired: it stops, "Grid" is back and the label is red again
    // unless the "Call" label is the red one now.
    void timerFired(bool callLabelRed);

private:
    std::string text_ = "Grid";
    bool red_ = false;
};

} // namespace zentrel::grid
