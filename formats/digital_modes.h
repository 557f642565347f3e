#pragma once
// The real modes of digital QSOs. The log's mode column holds "DG" for every
// digital contact, as the contest rules, the Cabrillo entry and the
// companions read it; LoTW needs the mode itself (FT8, MSK144, ...). The
// modes file beside the log keeps it: one line a QSO,
//
//   BAND DATE TIME CALL MODE [SUBMODE]
//
// with band, date, time and call as the QSO's log line holds them and the
// mode in ADIF's names ("144 06/13/26 1412 W1XYZ FT8", "432 06/13/26 1420
// K2AB MFSK FT4"). A line is appended, and synced, after the QSO is saved;
// the ADIF export looks each DG line up in it.

#include "formats/adif.h"
#include "formats/file_result.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::formats {

// The ADIF mode (and submode) of a mode as WSJT-X and its family name it:
// FT8, FT4 (MFSK/FT4), MSK144, Q65 (MFSK/Q65), JT65, JT9, JT4, FST4
// (MFSK/FST4), FST4W, WSPR, ISCAT, FSK441, JT6M. Nothing for a name ADIF
// has no mode for (Echo, a text that is no mode).
std::optional<adif::AdifMode> digitalModeOf(std::string_view programMode);

// The modes file of a log file: its name with ".modes" for the extension
// (june.rlg → june.modes), in the same folder.
std::filesystem::path digitalModesPath(const std::filesystem::path& logFile);

// The key of a QSO line: "BAND DATE TIME CALL", each field trimmed, the
// call in capitals.
std::string digitalModeKey(std::string_view qsoLine);

// The modes-file line of a stored QSO line.
std::string digitalModeLine(std::string_view qsoLine, const adif::AdifMode& mode);

// The file's lines read into a lookup by key; lines that are not four
// fields and a mode (damaged, or from a later version) are passed over and
// counted.
struct DigitalModes {
    std::map<std::string, adif::AdifMode, std::less<>> byKey;
    std::size_t unreadLines = 0;
    const adif::AdifMode* find(std::string_view qsoLine) const;
};
DigitalModes readDigitalModes(const std::vector<std::string>& lines);

// The modes file of a log file; a file that is not there is an empty one.
FileResult<DigitalModes> loadDigitalModes(const std::filesystem::path& logFile);

} // namespace zentrel::formats
