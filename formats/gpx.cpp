/*
 * Builds the whole GPX document in one string, front to back, with the points in the order the
 * samples come. Text from the caller passes through xmlText and coordinates through decimal, so
 * the only markup in the result is what writeGpx itself writes.
 */
#include "formats/gpx.h"

#include <array>
#include <charconv>

namespace zentrel::formats {

namespace {

std::string xmlText(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // The test works whether char is signed or not: a byte such as 0xE9 is either negative or
        // above 0x7e. Tabs and line ends become "?" too.
        default:
            // The code page of the logger is no UTF-8; a byte outside ASCII
            // would make the document ill-formed.
            out += (c >= 0x20 && c < 0x7f) ? c : '?';
        }
    }
    return out;
}

// Fixed decimals, whatever the process's locale says about the point.
std::string decimal(double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 6);
    // to_chars writes no terminating zero, so the end pointer gives the length: -73.5 becomes
    // "-73.500000".
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string writeGpx(const std::vector<TrackSample>& samples, std::string_view name)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gpx version=\"1.1\" creator=\"Zentrel\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
                      "http://www.topografix.com/GPX/1/1/gpx.xsd\">\n";
    const std::string title = xmlText(name);
    out += "  <metadata>\n    <name>" + title + "</name>\n  </metadata>\n";
    out += "  <trk>\n    <name>" + title + "</name>\n    <trkseg>\n";
    for (const TrackSample& s : samples) {
        out += "      <trkpt lat=\"" + decimal(s.latitude) + "\" lon=\"" + decimal(s.longitude) + "\">\n";
        // The date goes in as it stands; a time of "1435" is cut into "14" and "35" and written as
        // "14:35:00Z".
        out += "        <time>" + xmlText(s.date) + "T" + xmlText(s.time.substr(0, 2)) + ":" +
               xmlText(s.time.substr(2, 2)) + ":00Z</time>\n";
        // A sample without a grid gets no name element instead of an empty one.
        if (!s.grid.empty())
            out += "        <name>" + xmlText(s.grid) + "</name>\n";
        out += "      </trkpt>\n";
    }
    out += "    </trkseg>\n  </trk>\n</gpx>\n";
    return out;
}

} // namespace zentrel::formats
