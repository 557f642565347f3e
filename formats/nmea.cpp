/*
 * Turns a receiver's bytes into fixes in three steps: LineAssembler cuts out complete lines,
 * parseSentence checks a line's shape and checksum and splits it into fields, and the decoders
 * turn those fields into values. The assembler alone keeps state between calls, so each stream
 * needs its own. A refused line gives nullopt, while a missing or refused number inside an
 * accepted sentence leaves just that value empty.
 */
#include "formats/nmea.h"

#include <charconv>
#include <cmath>

namespace zentrel::formats::nmea {

std::vector<std::string> LineAssembler::feed(std::string_view bytes)
{
    std::vector<std::string> lines;
    for (const char c : bytes) {
        if (c == '\r' || c == '\n' || c == '\0') {
            // With CR LF the CR delivers the line and the LF finds nothing pending, so no empty
            // line comes out.
            if (!discarding_ && !pending_.empty())
                lines.push_back(std::move(pending_));
            // Needed after the move as well, since a moved-from string has no guaranteed content.
            pending_.clear();
            discarding_ = false;
            continue;
        }
        if (discarding_)
            continue;
        // A "$" starts a sentence: whatever came before it on the line (a
        // receiver's binary output, a half sentence after a reconnect) is
        // dropped so that it cannot spoil the sentence.
        if (c == '$')
            pending_.clear();
        pending_.push_back(c);
        // Tested after the append, so a line of exactly 200 characters is kept and the 201st drops
        // it. From then on even a "$" is ignored until a line end.
        if (pending_.size() > MaxLineLength) {
            pending_.clear();
            discarding_ = true;
        }
    }
    return lines;
}

void LineAssembler::clear()
{
    // Both members are reset: with discarding_ left on, the next line fed would be swallowed up to
    // its end.
    pending_.clear();
    discarding_ = false;
}

std::string Sentence::field(std::size_t k) const
{
    return k >= 1 && k <= fields.size() ? fields[k - 1] : std::string();
}

namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Empty fields are kept so that later ones keep their numbers: "A,,N" gives three fields, and
// empty text gives one empty field.
std::vector<std::string> splitFields(std::string_view text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        fields.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return fields;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// `degreeDigits` degree digits, then minutes; `limit` the first value out of
// range on the positive side.
std::optional<double> angle(std::string_view text, std::string_view hemisphere, std::size_t degreeDigits,
                            double limit, char negative, char positive)
{
    text = trimmed(text);
    hemisphere = trimmed(hemisphere);
    // At least one character must follow the degree digits, so there is always some text to read
    // as minutes.
    if (text.size() <= degreeDigits)
        return std::nullopt;
    const auto whole = number(text);
    if (!whole || *whole == 0)
        return std::nullopt;
    int degrees = 0;
    for (std::size_t i = 0; i < degreeDigits; ++i) {
        // The digit test also refuses a sign in front, which number() alone would accept; the
        // direction comes from the hemisphere letter.
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        degrees = degrees * 10 + (text[i] - '0');
    }
    const auto minutes = number(text.substr(degreeDigits));
    if (!minutes || *minutes < 0 || *minutes >= 60)
        return std::nullopt;
    // With two degree digits "4042.5" is 40 + 42.5 / 60, about 40.7083.
    double value = degrees + *minutes / 60.0;
    if (hemisphere.size() > 1)
        return std::nullopt;
    // Clearing bit 0x20 turns a lower-case letter into its capital, so "s" counts as "S". No
    // letter gives 0, which leaves the value positive.
    const char h = hemisphere.empty() ? 0 : static_cast<char>(hemisphere[0] & ~0x20);
    if (h == negative)
        value = -value;
    else if (h != positive && h != 0)
        return std::nullopt;
    // Checked after the sign is applied, because the range is half open: 180 W passes as -180, 180
    // E is refused.
    if (value < -limit || value >= limit)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> number(std::string_view text)
{
    text = trimmed(text);
    if (text.empty())
        return std::nullopt;
    // from_chars does not accept a leading plus sign, so it is taken off first.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "12.3x" is refused. from_chars also reads "inf"
    // and "nan", which isfinite keeps out.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

unsigned checksumOf(std::string_view body)
{
    unsigned sum = 0;
    // A leading "$" is left out of the sum, so the body gives the same result with or without it.
    for (std::size_t i = body.starts_with('$') ? 1 : 0; i < body.size(); ++i)
        sum ^= static_cast<unsigned char>(body[i]);
    return sum;
}

std::string withChecksum(std::string_view body)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const unsigned sum = checksumOf(body);
    // The XOR of bytes stays below 256, so both halves are valid indexes into the 16 digits.
    return std::string(body) + '*' + hex[sum >> 4] + hex[sum & 15];
}

std::optional<Sentence> parseSentence(std::string_view line, ChecksumRule rule)
{
    const std::size_t dollar = line.find('$');
    if (dollar == std::string_view::npos)
        return std::nullopt;
    line.remove_prefix(dollar);
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
            return std::nullopt;
    // The shortest accepted start is seven characters, as in "$GPRMC,"; the length is tested first
    // so that the indexes up to 6 exist.
    if (line.size() < 7 || !isUpper(line[1]) || !isUpper(line[2]) || !isUpper(line[3]) || !isUpper(line[4])
        || !isUpper(line[5]) || line[6] != ',')
        return std::nullopt;

    Sentence sentence;
    const std::size_t star = line.find('*');
    // Without a "*" the position is npos and substr takes the whole line, which is then accepted
    // under either rule.
    sentence.body = std::string(line.substr(0, star));
    if (star != std::string_view::npos) {
        sentence.hadChecksum = true;
        if (rule == ChecksumRule::Verify) {
            const std::string_view given = line.substr(star + 1);
            // Two hex digits must follow the "*", in either case; anything after them is ignored.
            if (given.size() < 2 || hexValue(given[0]) < 0 || hexValue(given[1]) < 0)
                return std::nullopt;
            if (checksumOf(line.substr(0, star)) != static_cast<unsigned>(hexValue(given[0]) * 16 + hexValue(given[1])))
                return std::nullopt;
        }
    }
    // These offsets hold because the first seven characters were checked above and none of them is
    // "*", so the body is at least that long.
    sentence.talker = sentence.body.substr(1, 2);
    sentence.type = sentence.body.substr(3, 3);
    sentence.fields = splitFields(std::string_view(sentence.body).substr(7));
    return sentence;
}

std::optional<double> latitudeDegrees(std::string_view text, std::string_view hemisphere)
{
    return angle(text, hemisphere, 2, 90, 'S', 'N');
}

std::optional<double> longitudeDegrees(std::string_view text, std::string_view hemisphere)
{
    // Longitudes were always taken as west: a missing letter keeps that.
    hemisphere = trimmed(hemisphere);
    return angle(text, hemisphere.empty() ? "W" : hemisphere, 3, 180, 'W', 'E');
}

std::optional<RmcFix> decodeRmc(const Sentence& sentence)
{
    if (sentence.type != "RMC")
        return std::nullopt;
    RmcFix fix;
    fix.time = std::string(trimmed(sentence.field(1)));
    // The status is independent of the position: a fix can be valid while latitude or longitude is
    // empty, so a caller has to look at both.
    fix.valid = trimmed(sentence.field(2)) == "A";
    fix.latitude = latitudeDegrees(sentence.field(3), sentence.field(4));
    fix.longitude = longitudeDegrees(sentence.field(5), sentence.field(6));
    fix.speedKnots = number(sentence.field(7));
    fix.course = number(sentence.field(8));
    fix.date = std::string(trimmed(sentence.field(9)));
    return fix;
}

std::optional<GgaFix> decodeGga(const Sentence& sentence)
{
    if (sentence.type != "GGA")
        return std::nullopt;
    GgaFix fix;
    fix.time = std::string(trimmed(sentence.field(1)));
    fix.latitudeText = std::string(trimmed(sentence.field(2)));
    fix.latitudeHemisphere = std::string(trimmed(sentence.field(3)));
    fix.longitudeText = std::string(trimmed(sentence.field(4)));
    fix.longitudeHemisphere = std::string(trimmed(sentence.field(5)));
    // The texts stay filled even when the conversion refuses them.
    fix.latitude = latitudeDegrees(fix.latitudeText, fix.latitudeHemisphere);
    fix.longitude = longitudeDegrees(fix.longitudeText, fix.longitudeHemisphere);
    const auto quality = number(sentence.field(6));
    // An empty or non-numeric quality counts as no fix, just like 0.
    fix.valid = quality && *quality != 0;
    const auto satellites = number(sentence.field(7));
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. "08" gives 8, "1000" gives 0.
    fix.satellites = satellites && *satellites >= 0 && *satellites < 1000 ? static_cast<int>(*satellites) : 0;
    fix.altitudeMetres = number(sentence.field(9));
    return fix;
}

} // namespace zentrel::formats::nmea
