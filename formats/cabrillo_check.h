#pragma once
// The check of an entry before it is submitted: every place where a
// Cabrillo file departs from Cabrillo 3.0 as the contest robots and the
// LoTW reader take it today: where a current reader would stumble, so the
// operator can mend it in the editor before sending it off (an entry in the
// older layout, or one edited by hand).
//
// What is checked: START-OF-LOG: 3.0 first and END-OF-LOG: last; the header
// tags a rover entry cannot go without (CALLSIGN, CONTEST, LOCATION,
// CATEGORY-OPERATOR, CATEGORY-POWER, CATEGORY-STATION); the Cabrillo 2 tags
// 3.0 replaced (ARRL-SECTION, CATEGORY); the value of every CATEGORY- tag and
// of CERTIFICATE; and in each QSO line the VHF field count (frequency, mode,
// date, time, own call, own grid, worked call, worked grid), the band token
// or a frequency in kHz on an HF band, the mode, the date (yyyy-mm-dd) and
// the time (hhmm).

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace zentrel::formats {

struct CabrilloDeparture {
    std::size_t line = 0;  // 1-based line of the file
    std::string what;      // the tag or QSO field, e.g. "CATEGORY-STATION" or "QSO frequency"
    std::string found;     // what the line holds there; empty when it holds nothing
    std::string expected;  // what a current reader expects instead
    bool operator==(const CabrilloDeparture&) const = default;
};

// The departures of a file's lines (without their line ends), in line
// order. Blank lines are passed over, as every reader does.
std::vector<CabrilloDeparture> checkCabrillo(std::span<const std::string> lines);

// One departure in words, e.g.
// line 24, QSO frequency "76G": a current reader expects one of 50 70 ...
std::string departureText(const CabrilloDeparture& departure);

} // namespace zentrel::formats
