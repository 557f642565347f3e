#pragma once
// The UDP messages WSJT-X (and JTDX, MSHV) exchange with loggers: a big-endian
// header (magic number, schema number, message type, the sender's id) and
// the fields of the type in Qt's data-stream encoding (schema 2 and 3).
// Bytes in, values out; nothing here touches a socket. Every reader is
// tolerant: a short or malformed datagram gives an error text, never a
// partial message.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zentrel::wsjtx {

inline constexpr std::uint32_t Magic = 0xadbccbda;
// The schema we speak: the data-stream encoding of Qt 5.4. Schema 2 (Qt 5.2)
// encodes the fields we read the same way; schema 1 is broken by design.
inline constexpr std::uint32_t OurSchema = 3;
inline constexpr std::uint16_t DefaultPort = 2237;

enum class MessageType : std::uint32_t {
    Heartbeat = 0,
    Status = 1,
    Decode = 2,
    Clear = 3,
    Reply = 4,
    QsoLogged = 5,
    Close = 6,
    Replay = 7,
    HaltTx = 8,
    FreeText = 9,
    WsprDecode = 10,
    Location = 11,
    LoggedAdif = 12,
    HighlightCallsign = 13,
};

// A date and time as the message carries it, in UTC. `valid` is false for a
// null date-time (WSJT-X sends one for a missing "time on").
struct UtcTime {
    bool valid = false;
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const UtcTime&) const = default;
};

struct Heartbeat {
    std::uint32_t maxSchema = 2;
    std::string version;
    std::string revision;
};

struct Status {
    std::uint64_t dialHz = 0;
    std::string mode;
    std::string dxCall;
    std::string report;
    std::string txMode;
    bool txEnabled = false;
    bool transmitting = false;
    bool decoding = false;
    // Fields later versions added; empty when the sender left them out.
    std::string deCall;
    std::string deGrid;
    std::string dxGrid;
};

struct QsoLogged {
    UtcTime timeOff;
    std::string dxCall;
    std::string dxGrid;
    std::uint64_t txHz = 0;
    std::string mode;
    std::string reportSent;
    std::string reportReceived;
    std::string txPower;
    std::string comments;
    std::string name;
    // Older senders stop before these.
    UtcTime timeOn;
    std::string operatorCall;
    std::string myCall;
    std::string myGrid;
    std::string exchangeSent;
    std::string exchangeReceived;
};

struct LoggedAdif {
    std::string adif;
};

struct Close {};

// A type we do not act on (decodes, WSPR spots, replies...): read no further.
struct OtherMessage {};

using Body = std::variant<Heartbeat, Status, QsoLogged, LoggedAdif, Close, OtherMessage>;

struct Message {
    std::uint32_t schema = 0;
    std::uint32_t type = 0;
    std::string id; // the sender's unique key ("WSJT-X", "JTDX")
    Body body;
};

struct ReadResult {
    std::optional<Message> message;
    std::string error; // why nothing was read, when message is empty
};

// One datagram. Unknown types (beyond the documented ones) and schemas newer
// than ours are errors: their layout is not known to us.
ReadResult readMessage(std::string_view datagram);

// The name of a type for listings ("QSO Logged"), or "type N".
std::string typeName(std::uint32_t type);

// Messages we send. `id` is our own key.
// "Location": WSJT-X takes the grid as its own for the session (4 or 6
// characters) when "Accept UDP requests" is ticked.
std::string writeLocation(std::string_view id, std::string_view grid);
// "Highlight Callsign": WSJT-X colours the call in its Band Activity with
// the colours given (red, green, blue), or clears its colouring when
// `colours` is empty; `lastOnly` limits it to the call's last decode.
struct HighlightColours {
    std::uint8_t background[3];
    std::uint8_t foreground[3];
};
std::string writeHighlightCallsign(std::string_view id, std::string_view call,
                                   const std::optional<HighlightColours>& colours, bool lastOnly = false);
// A "QSO Logged" as WSJT-X sends it; the benchmark and the command-line
// tests feed the listener with it.
std::string writeQsoLogged(std::string_view id, const QsoLogged& qso);

// The fields of a "Logged ADIF" record as a "QSO Logged" holds them
// (call, grid, frequency, mode, times, reports, own call and grid): the
// first record after the header.
QsoLogged qsoOfAdif(std::string_view adif);

// One line of text for a message: its type, then its fields (for a logged
// QSO the call, grid, frequency in Hz, mode, time on and time off).
std::string describeMessage(const Message& message);

} // namespace zentrel::wsjtx
