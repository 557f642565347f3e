#pragma once
// Setting the machine's clock. Logic asks through this interface so that it
// can say plainly when the system refuses, and tests can see what was asked.

#include <string>

namespace zentrel::platform {

struct ClockSetResult {
    bool done = false;
    std::string reason; // why not, in the operator's words
};

class ClockSetter {
public:
    virtual ~ClockSetter() = default;
    // Moves the system clock by `seconds` (forward when positive).
    virtual ClockSetResult shiftBy(long seconds) = 0;
};

// clock_settime on CLOCK_REALTIME; needs the right to set the time
// (root or CAP_SYS_TIME).
class SystemClockSetter final : public ClockSetter {
public:
    ClockSetResult shiftBy(long seconds) override;
};

} // namespace zentrel::platform
