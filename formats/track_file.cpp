#include "formats/track_file.h"

#include <cmath>

namespace zentrel::formats {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string_view> splitCommas(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const auto comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

bool isDate(std::string_view d)
{
    if (d.size() != 10 || d[4] != '-' || d[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(d[i]))
            return false;
    const int month = (d[5] - '0') * 10 + (d[6] - '0');
    const int day = (d[8] - '0') * 10 + (d[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool isTime(std::string_view t)
{
    if (t.size() != 4)
        return false;
    for (char c : t)
        if (!isDigit(c))
            return false;
    return (t[0] - '0') * 10 + (t[1] - '0') < 24 && (t[2] - '0') * 10 + (t[3] - '0') < 60;
}

} // namespace

bool degreesFromTrackValue(std::string_view text, double& degrees)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || whole.size() > 3)
        return false;
    double value = 0;
    for (char c : whole) {
        if (!isDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    // The fraction holds the minutes: its first two digits are whole minutes.
    double minutes = 0;
    double scale = 10;
    for (char c : fraction) {
        if (!isDigit(c))
            return false;
        minutes += (c - '0') * scale;
        scale /= 10;
    }
    if (minutes >= 60)
        return false;
    degrees = (value + minutes / 60) * (negative ? -1 : 1);
    return true;
}

bool parseTrackLine(std::string_view line, TrackSample& sample)
{
    const auto fields = splitCommas(line);
    if (fields.size() != 5)
        return false;
    double lat = 0;
    double lon = 0;
    if (!degreesFromTrackValue(fields[0], lat) || !degreesFromTrackValue(fields[1], lon))
        return false;
    if (std::fabs(lat) > 90 || std::fabs(lon) > 180 || !isDate(fields[3]) || !isTime(fields[4]))
        return false;
    sample = TrackSample{lat, lon, std::string(fields[2]), std::string(fields[3]), std::string(fields[4])};
    return true;
}

TrackReading readTrackText(std::string_view text)
{
    TrackReading reading;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        const bool terminated = end != std::string_view::npos;
        if (!terminated)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        start = end + 1;
        ++number;
        if (line.empty() || line == "0,0,0,0,0")
            continue;
        TrackSample sample;
        // A last line without its end was cut off mid-write: even when it
        // still reads as numbers, its last digits may be missing.
        if (terminated && parseTrackLine(line, sample))
            reading.samples.push_back(std::move(sample));
        else
            reading.badLines.push_back(number);
    }
    return reading;
}

} // namespace zentrel::formats
