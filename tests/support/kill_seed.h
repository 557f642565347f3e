#pragma once
// The seed of a test that kills a child at random moments. Each run takes a
// new one and prints it, so a failure can be run again with the same
// moments: ZENTREL_KILL_SEED=<seed> replays it.

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace zentrel::test {

inline unsigned killSeed(const char* test)
{
    unsigned seed;
    if (const char* given = std::getenv("ZENTREL_KILL_SEED"); given && *given)
        seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    else
        seed = std::random_device{}();
    std::cout << test << ": kill timings from seed " << seed << " (ZENTREL_KILL_SEED=" << seed
              << " runs them again)" << std::endl;
    return seed;
}

} // namespace zentrel::test
