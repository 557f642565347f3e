#pragma once
// NMEA 0183 sentences from a GPS receiver: the RMC and GGA sentences of any
// talker, cut into lines from a byte stream that may end anywhere. The
// locator of a position is the grid maths' (logger/grid/locator.h).
//
// The decoder trusts nothing it is given: a line may be garbage, binary,
// over-long, cut short or carry a wrong checksum. Each function says what it
// refuses; nothing here throws on bad input.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::formats::nmea {

// A sentence is at most 82 characters; anything much longer is not NMEA and
// is dropped rather than kept growing.
inline constexpr std::size_t MaxLineLength = 200;

// Cuts a byte stream into lines. A line cut by the end of one read is kept
// and completed by the next read, so a sentence is never lost to the timing
// of the reads. CR, LF and NUL end a line; a line that grows past
// MaxLineLength is discarded up to its end.
class LineAssembler {
public:
    // The complete lines the bytes finish, without their line ends; empty
    // lines are left out.
    std::vector<std::string> feed(std::string_view bytes);
    // What is waiting for its line end.
    const std::string& pending() const { return pending_; }
    void clear();

private:
    std::string pending_;
    bool discarding_ = false;
};

// One sentence: "$GNRMC,..." gives talker "GN" and type "RMC"; fields are
// counted from 1 after the sentence name, as `field(k)`.
struct Sentence {
    std::string talker;
    std::string type;
    std::string body; // from "$" up to, not including, "*"
    std::vector<std::string> fields;
    bool hadChecksum = false;

    // Field k (1-based); empty when the sentence has fewer fields.
    std::string field(std::size_t k) const;
};

// The XOR of the characters after "$" of `body` (which holds no "*").
unsigned checksumOf(std::string_view body);
// `body` + "*" + its checksum in two capital hex digits, as a receiver sends
// it.
std::string withChecksum(std::string_view body);

enum class ChecksumRule {
    Verify, // a present checksum must match, else the sentence is refused
    Ignore, // the built-in sample sentences carry made-up checksums
};

// A line holding "$" + 2-letter talker + 3-letter type + "," ...; text
// before the "$" is skipped. Refuses anything else, a checksum that does not
// match (under Verify), and characters outside printable ASCII.
std::optional<Sentence> parseSentence(std::string_view line, ChecksumRule rule = ChecksumRule::Verify);

// "ddmm.mmmm" (latitude, 2 degree digits) or "dddmm.mmmm" (longitude, 3)
// with its hemisphere letter into signed decimal degrees, north and east
// positive. An empty hemisphere counts as north or west, as the receivers
// this logger grew up with sent. Refuses text that is not a number, a value
// of 0, minutes of 60 or more, and positions out of range
// (latitude -90..<90, longitude -180..<180).
std::optional<double> latitudeDegrees(std::string_view text, std::string_view hemisphere);
std::optional<double> longitudeDegrees(std::string_view text, std::string_view hemisphere);

// What one RMC sentence says. `valid` is its status "A"; a void fix ("V")
// is still decoded so that its time can be shown, but moves nothing.
struct RmcFix {
    std::string time;   // hhmmss[.ss]
    bool valid = false;
    std::optional<double> latitude, longitude;
    std::optional<double> speedKnots;
    std::optional<double> course; // empty field: no course
    std::string date;   // ddmmyy
};

// What one GGA sentence says. `valid` is a fix quality present and not 0.
struct GgaFix {
    std::string time;
    std::string latitudeText, latitudeHemisphere;   // as received
    std::string longitudeText, longitudeHemisphere;
    std::optional<double> latitude, longitude;       // empty when refused
    bool valid = false;
    int satellites = 0;
    std::optional<double> altitudeMetres;
};

std::optional<RmcFix> decodeRmc(const Sentence& sentence);
std::optional<GgaFix> decodeGga(const Sentence& sentence);

// A number the way the receiver wrote it ("024.5", "-34.0"); nothing for
// empty or non-numeric text.
std::optional<double> number(std::string_view text);

} // namespace zentrel::formats::nmea
