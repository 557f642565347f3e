#pragma once
// The tracking file read back: one sample a line, "lat,lon,grid,date,time",
// with the position written as whole degrees before the point and the
// minutes (with their decimals) after it ("40.24623" is 40 deg 24.623 min).
// The recorder writes longitudes west of Greenwich with a leading "-".

#include <string>
#include <string_view>
#include <vector>

namespace zentrel::formats {

struct TrackSample {
    double latitude = 0;  // decimal degrees, north positive
    double longitude = 0; // decimal degrees, east positive
    std::string grid;     // as recorded
    std::string date;     // yyyy-mm-dd
    std::string time;     // hhmm
};

struct TrackReading {
    std::vector<TrackSample> samples;
    // Lines that are no sample (torn, garbled, out of range), by line number
    // from 1. "0,0,0,0,0" (no position yet) is neither a sample nor bad.
    std::vector<int> badLines;
};

// Decimal degrees of a "degrees.minutes" value; false when the minutes are
// 60 or more or the text is no plain decimal number.
bool degreesFromTrackValue(std::string_view text, double& degrees);

// One line; false when it is no sample.
bool parseTrackLine(std::string_view line, TrackSample& sample);

// A whole file's text (CR LF or LF line ends).
TrackReading readTrackText(std::string_view text);

} // namespace zentrel::formats
