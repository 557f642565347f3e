#pragma once
// The one source of time for the logic. Nothing else reads the system clock.

#include <string>

namespace zentrel::platform {

struct CivilTime {
    int year = 2000;  // four digits
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;
    int second = 0;
    bool operator==(const CivilTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual CivilTime localNow() const = 0;
    virtual CivilTime utcNow() const = 0; // the system's own UTC clock
};

// The machine's clock.
class SystemClock final : public Clock {
public:
    CivilTime localNow() const override;
    CivilTime utcNow() const override;
};

} // namespace zentrel::platform
