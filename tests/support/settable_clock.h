#pragma once
// A clock the test sets by hand.

#include "platform/clock.h"

namespace zentrel::test {

class SettableClock final : public platform::Clock {
public:
    platform::CivilTime local{2024, 6, 10, 12, 0, 0};
    platform::CivilTime utc{2024, 6, 10, 12, 0, 0};
    platform::CivilTime localNow() const override { return local; }
    platform::CivilTime utcNow() const override { return utc; }
};

} // namespace zentrel::test
