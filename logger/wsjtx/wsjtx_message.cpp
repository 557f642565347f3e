#include "logger/wsjtx/wsjtx_message.h"

#include "formats/adif_fields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>

namespace zentrel::wsjtx {

namespace {

constexpr std::uint32_t HighestKnownType = 15; // "Configure"
constexpr std::uint32_t NullLength = 0xffffffffu;

// Reads big-endian fields in order; the first field that runs past the end
// marks the whole datagram as short, and every later read fails too.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

    std::uint64_t unsignedOf(std::size_t width)
    {
        if (!ok_ || bytes_.size() - pos_ < width) {
            ok_ = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[pos_ + i]);
        pos_ += width;
        return value;
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(unsignedOf(1)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(unsignedOf(4)); }
    std::uint64_t u64() { return unsignedOf(8); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
    bool boolean() { return u8() != 0; }

    // "utf8": a 32-bit length and that many bytes; 0xffffffff is a null
    // string, read as empty.
    std::string utf8()
    {
        const std::uint32_t length = u32();
        if (!ok_ || length == NullLength)
            return {};
        if (bytes_.size() - pos_ < length) {
            ok_ = false;
            return {};
        }
        std::string text(bytes_.substr(pos_, length));
        pos_ += length;
        return text;
    }

    UtcTime dateTime()
    {
        const std::int64_t julianDay = i64();
        const std::uint32_t msecs = u32();
        const std::uint8_t spec = u8();
        std::int64_t offsetSeconds = 0;
        if (spec == 2)
            offsetSeconds = i32();
        else if (spec == 3)
            zoned_ = true; // a named time zone: its encoding is not ours to read
        if (!ok_)
            return {};
        // A null date or time (the "time on" of an old version) reads as not valid.
        constexpr std::int64_t farJulianDay = 100'000'000;
        if (julianDay <= 0 || julianDay > farJulianDay || msecs >= 86'400'000u)
            return {};
        std::int64_t seconds = static_cast<std::int64_t>(msecs / 1000) - offsetSeconds;
        std::int64_t day = julianDay;
        while (seconds < 0) {
            seconds += 86'400;
            --day;
        }
        day += seconds / 86'400;
        seconds %= 86'400;
        UtcTime t = civilOf(day);
        t.hour = static_cast<int>(seconds / 3600);
        t.minute = static_cast<int>(seconds / 60 % 60);
        t.second = static_cast<int>(seconds % 60);
        return t;
    }
    bool zoned() const { return zoned_; }

    static UtcTime civilOf(std::int64_t julianDay)
    {
        // The Gregorian calendar from a Julian day number (Fliegel and Van Flandern).
        const std::int64_t a = julianDay + 32044;
        const std::int64_t b = (4 * a + 3) / 146097;
        const std::int64_t c = a - 146097 * b / 4;
        const std::int64_t d = (4 * c + 3) / 1461;
        const std::int64_t e = c - 1461 * d / 4;
        const std::int64_t m = (5 * e + 2) / 153;
        UtcTime t;
        t.valid = true;
        t.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
        t.month = static_cast<int>(m + 3 - 12 * (m / 10));
        t.year = static_cast<int>(100 * b + d - 4800 + m / 10);
        return t;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
    bool zoned_ = false;
};

class FieldWriter {
public:
    void unsignedOf(std::uint64_t value, std::size_t width)
    {
        for (std::size_t i = width; i-- > 0;)
            bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
    void u8(std::uint8_t v) { unsignedOf(v, 1); }
    void u32(std::uint32_t v) { unsignedOf(v, 4); }
    void u64(std::uint64_t v) { unsignedOf(v, 8); }
    void utf8(std::string_view text)
    {
        u32(static_cast<std::uint32_t>(text.size()));
        bytes_.append(text);
    }
    void dateTime(const UtcTime& t)
    {
        if (!t.valid) {
            u64(static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::min()));
            u32(NullLength);
            u8(1);
            return;
        }
        // The Julian day number of a Gregorian date.
        const int a = (14 - t.month) / 12;
        const std::int64_t y = t.year + 4800 - a;
        const std::int64_t m = t.month + 12 * a - 3;
        const std::int64_t jd = t.day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
        u64(static_cast<std::uint64_t>(jd));
        u32(static_cast<std::uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 1000));
        u8(1); // UTC
    }
    void header(MessageType type, std::string_view id)
    {
        u32(Magic);
        u32(OurSchema);
        u32(static_cast<std::uint32_t>(type));
        utf8(id);
    }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

Status readStatus(FieldReader& r)
{
    Status s;
    s.dialHz = r.u64();
    s.mode = r.utf8();
    s.dxCall = r.utf8();
    s.report = r.utf8();
    s.txMode = r.utf8();
    s.txEnabled = r.boolean();
    if (r.atEnd())
        return s;
    s.transmitting = r.boolean();
    if (r.atEnd())
        return s;
    s.decoding = r.boolean();
    if (r.atEnd())
        return s;
    r.u32(); // Rx DF
    r.u32(); // Tx DF
    s.deCall = r.utf8();
    s.deGrid = r.utf8();
    s.dxGrid = r.utf8();
    return s; // watchdog, sub-mode and the rest are of no use to a logger
}

QsoLogged readQsoLogged(FieldReader& r)
{
    QsoLogged q;
    q.timeOff = r.dateTime();
    q.dxCall = r.utf8();
    q.dxGrid = r.utf8();
    q.txHz = r.u64();
    q.mode = r.utf8();
    q.reportSent = r.utf8();
    q.reportReceived = r.utf8();
    q.txPower = r.utf8();
    q.comments = r.utf8();
    q.name = r.utf8();
    if (r.atEnd())
        return q;
    q.timeOn = r.dateTime();
    if (r.atEnd())
        return q;
    q.operatorCall = r.utf8();
    if (r.atEnd())
        return q;
    q.myCall = r.utf8();
    q.myGrid = r.utf8();
    if (r.atEnd())
        return q;
    q.exchangeSent = r.utf8();
    q.exchangeReceived = r.utf8();
    return q;
}

} // namespace

std::string typeName(std::uint32_t type)
{
    static constexpr std::array<const char*, HighestKnownType + 1> names = {
        "Heartbeat", "Status", "Decode", "Clear", "Reply", "QSO Logged", "Close", "Replay",
        "Halt Tx", "Free Text", "WSPR Decode", "Location", "Logged ADIF", "Highlight Callsign",
        "Switch Configuration", "Configure"};
    return type <= HighestKnownType ? names[type] : "type " + std::to_string(type);
}

ReadResult readMessage(std::string_view datagram)
{
    FieldReader r(datagram);
    const std::uint32_t magic = r.u32();
    if (!r.ok() || magic != Magic)
        return {std::nullopt, "not a WSJT-X message (no magic number)"};
    Message m;
    m.schema = r.u32();
    m.type = r.u32();
    if (!r.ok())
        return {std::nullopt, "truncated header"};
    if (m.schema > OurSchema)
        return {std::nullopt, "schema " + std::to_string(m.schema) + " is newer than ours (" +
                                  std::to_string(OurSchema) + ")"};
    if (m.schema < 2)
        return {std::nullopt, "schema " + std::to_string(m.schema) + " is not supported"};
    if (m.type > HighestKnownType)
        return {std::nullopt, "unknown message type " + std::to_string(m.type)};
    m.id = r.utf8();
    switch (static_cast<MessageType>(m.type)) {
    case MessageType::Heartbeat: {
        Heartbeat h;
        if (!r.atEnd()) {
            h.maxSchema = r.u32();
            h.version = r.utf8();
            h.revision = r.utf8();
        }
        m.body = h;
        break;
    }
    case MessageType::Status: m.body = readStatus(r); break;
    case MessageType::QsoLogged: m.body = readQsoLogged(r); break;
    case MessageType::LoggedAdif: m.body = LoggedAdif{r.utf8()}; break;
    case MessageType::Close: m.body = Close{}; break;
    default: m.body = OtherMessage{}; break;
    }
    if (!r.ok())
        return {std::nullopt, "truncated " + typeName(m.type) + " message"};
    if (r.zoned())
        return {std::nullopt, typeName(m.type) + " with a time in a named time zone"};
    return {std::move(m), {}};
}

std::string writeLocation(std::string_view id, std::string_view grid)
{
    FieldWriter w;
    w.header(MessageType::Location, id);
    w.utf8(grid);
    return w.take();
}

std::string writeHighlightCallsign(std::string_view id, std::string_view call,
                                   const std::optional<HighlightColours>& colours, bool lastOnly)
{
    FieldWriter w;
    w.header(MessageType::HighlightCallsign, id);
    w.utf8(call);
    // A colour as Qt's data stream writes it: its spec (1 RGB, 0 invalid),
    // then alpha, red, green, blue and a pad word, 16 bits each, a byte
    // value doubled into both halves. An invalid colour clears.
    const auto colour = [&w](const std::uint8_t* rgb) {
        w.u8(rgb ? 1 : 0);
        w.unsignedOf(0xFFFF, 2);
        for (int i = 0; i < 3; ++i)
            w.unsignedOf(rgb ? rgb[i] * 0x101u : 0u, 2);
        w.unsignedOf(0, 2);
    };
    colour(colours ? colours->background : nullptr);
    colour(colours ? colours->foreground : nullptr);
    w.u8(lastOnly ? 1 : 0);
    return w.take();
}

std::string writeQsoLogged(std::string_view id, const QsoLogged& q)
{
    FieldWriter w;
    w.header(MessageType::QsoLogged, id);
    w.dateTime(q.timeOff);
    w.utf8(q.dxCall);
    w.utf8(q.dxGrid);
    w.u64(q.txHz);
    w.utf8(q.mode);
    w.utf8(q.reportSent);
    w.utf8(q.reportReceived);
    w.utf8(q.txPower);
    w.utf8(q.comments);
    w.utf8(q.name);
    w.dateTime(q.timeOn);
    w.utf8(q.operatorCall);
    w.utf8(q.myCall);
    w.utf8(q.myGrid);
    w.utf8(q.exchangeSent);
    w.utf8(q.exchangeReceived);
    return w.take();
}

namespace {

// "20260613" and "1412" or "141230" as the ADIF record holds them.
UtcTime adifTime(const std::optional<std::string_view>& date, const std::optional<std::string_view>& time)
{
    auto number = [](std::string_view text, std::size_t from, std::size_t count, int& out) {
        if (text.size() < from + count)
            return false;
        const auto [end, ec] = std::from_chars(text.data() + from, text.data() + from + count, out);
        return ec == std::errc() && end == text.data() + from + count;
    };
    UtcTime t;
    if (!date || !time || date->size() != 8 || (time->size() != 4 && time->size() != 6))
        return t;
    if (!number(*date, 0, 4, t.year) || !number(*date, 4, 2, t.month) || !number(*date, 6, 2, t.day) ||
        !number(*time, 0, 2, t.hour) || !number(*time, 2, 2, t.minute))
        return {};
    if (time->size() == 6 && !number(*time, 4, 2, t.second))
        return {};
    t.valid = t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour < 24 && t.minute < 60;
    return t.valid ? t : UtcTime{};
}

} // namespace

QsoLogged qsoOfAdif(std::string_view adif)
{
    const formats::adif::FieldText text = formats::adif::readFields(adif);
    const formats::adif::Record record = text.records.empty() ? formats::adif::Record{} : text.records.front();
    QsoLogged q;
    auto field = [&](std::string_view name) { return std::string(record.value(name).value_or("")); };
    q.dxCall = field("call");
    q.dxGrid = field("gridsquare");
    q.mode = field("mode");
    if (const std::string sub = field("submode"); !sub.empty())
        q.mode = sub;
    q.reportSent = field("rst_sent");
    q.reportReceived = field("rst_rcvd");
    q.myCall = field("station_callsign");
    q.myGrid = field("my_gridsquare");
    q.operatorCall = field("operator");
    q.txPower = field("tx_pwr");
    q.comments = field("comment");
    q.name = field("name");
    q.timeOn = adifTime(record.value("qso_date"), record.value("time_on"));
    q.timeOff = adifTime(record.value("qso_date_off"), record.value("time_off"));
    if (!q.timeOff.valid)
        q.timeOff = q.timeOn;
    double mhz = 0;
    const std::string freq = field("freq");
    const auto [end, ec] = std::from_chars(freq.data(), freq.data() + freq.size(), mhz);
    if (ec == std::errc() && end == freq.data() + freq.size() && mhz > 0 && mhz < 1e7)
        q.txHz = static_cast<std::uint64_t>(mhz * 1e6 + 0.5);
    return q;
}

namespace {

std::string timeText(const UtcTime& t)
{
    if (!t.valid)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

std::string orDash(const std::string& field) { return field.empty() ? "-" : field; }

std::string qsoFields(const QsoLogged& q)
{
    return orDash(q.dxCall) + " " + orDash(q.dxGrid) + " " + std::to_string(q.txHz) + " " + orDash(q.mode) + " " +
           timeText(q.timeOn) + " " + timeText(q.timeOff);
}

} // namespace

std::string describeMessage(const Message& m)
{
    std::string line = typeName(m.type) + " " + orDash(m.id);
    if (const auto* q = std::get_if<QsoLogged>(&m.body))
        line += " " + qsoFields(*q);
    else if (const auto* a = std::get_if<LoggedAdif>(&m.body))
        line += " " + qsoFields(qsoOfAdif(a->adif));
    else if (const auto* s = std::get_if<Status>(&m.body))
        line += " " + std::to_string(s->dialHz) + " " + orDash(s->mode) + " " + orDash(s->dxCall) + " " +
                orDash(s->dxGrid);
    else if (const auto* h = std::get_if<Heartbeat>(&m.body))
        line += " schema " + std::to_string(h->maxSchema) + " " + orDash(h->version);
    return line;
}

} // namespace zentrel::wsjtx
