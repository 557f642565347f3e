#pragma once
// A radio the logger reads and sets: its dial frequency and mode. Hamlib
// is one; tests may bring others. Calls block (a serial or network round
// trip), so only the rig's own thread makes them.

#include <cstdint>
#include <optional>
#include <string>

namespace zentrel::rig {

struct DialReading {
    double hz = 0;
    std::string mode; // the rig's own name of it ("USB", "CW", "PKTUSB")
    bool operator==(const DialReading&) const = default;
};

// The logger's mode for a rig mode: CW, PH (USB, LSB, AM), FM, DG (data
// and RTTY modes); "" for a mode the logger has no word for.
std::string loggerModeOf(const std::string& rigMode);

class RigLink {
public:
    virtual ~RigLink() = default;
    // "" when the rig answers, else why not.
    virtual std::string open() = 0;
    virtual void close() = 0;
    virtual std::optional<DialReading> read(std::string& why) = 0;
    // Sets the dial, and the mode when `loggerMode` names one.
    virtual bool set(double hz, const std::string& loggerMode, std::string& why) = 0;
};

} // namespace zentrel::rig
