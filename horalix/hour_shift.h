#pragma once
// Shifting the UTC hour of every QSO of a log file, for a contest logged
// with the PC clock set wrong. Works on the rover logs (".rlg") and on the
// fixed-station logger's logs (".lgg"): both hold the hour at columns 21-22
// of each QSO line. Only the hour changes; minutes and date stay.

#include "formats/file_result.h"
#include "formats/text_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::horalix {

// The largest shift either way: one wrap of 24 hours must be enough.
inline constexpr int MaxHourOffset = 23;

// The offset typed by the operator: a whole number of hours (blanks around
// it and a leading sign allowed) from -23 to 23; nullopt for anything else.
std::optional<int> parseHourOffset(std::string_view text);

// The message shown for a refused offset text.
inline constexpr std::string_view BadOffsetText =
    "The offset must be a whole number of hours from -23 to 23.";

// One QSO line with its hour shifted and wrapped into 00-23. A line whose
// columns 21-22 are not two digits holds no time and is returned as it is,
// so a blank or damaged line never gains a made-up hour.
std::string shiftHourOfLine(std::string_view line, int offset);

// "Log file type: KELVARN2" for a ".lgg" file, "Log file type: ZENTREL" for
// a ".rlg" file, "Log file type" for anything else.
std::string logFileTypeText(const std::filesystem::path& file);

// The copy written before the change: the log's path less its last four
// characters, plus ".BAK".
std::filesystem::path backupPathFor(const std::filesystem::path& file);

// The line shown while the change runs (at column 5 of the window).
std::string changeNotice(int offset, std::string_view fileName);

// A loaded log and the changes made to it. The records stay in memory after
// a change, so a second change shifts the already shifted hours.
class HourEditor {
public:
    // Reads the file's whole lines (commas and quotes survive).
    formats::FileStatus load(const std::filesystem::path& file);
    bool loaded() const { return !file_.empty(); }
    const std::filesystem::path& file() const { return file_; }
    const std::vector<std::string>& records() const { return records_; }

    // Writes the ".BAK" copy of the records as they are, then shifts every
    // record from the third on and rewrites the log. Both writes replace
    // their file atomically, and the log is not touched when the copy
    // could not be written. Offset 0 or no file loaded: nothing happens.
    // A log another program changed after it was loaded (the logger saving
    // a QSO) is not touched: the change fails and says to load it again.
    formats::FileStatus change(int offset);

private:
    std::filesystem::path file_;
    std::vector<std::string> records_;
    formats::FileFingerprint onDisk_;
};

} // namespace zentrel::horalix
