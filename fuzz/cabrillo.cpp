// Reading a Cabrillo file back (the entry check).
#include "formats/cabrillo_check.h"
#include "fuzz/fuzz_input.h"

#include <algorithm>

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const formats::TextLines file = fuzz::linesOf(fuzz::textOf(data, size));
    for (const formats::CabrilloDeparture& departure : formats::checkCabrillo(file.lines)) {
        // An empty file departs at its first line.
        FUZZ_CHECK(departure.line >= 1 && departure.line <= std::max<std::size_t>(file.lines.size(), 1));
        FUZZ_CHECK(!formats::departureText(departure).empty());
    }
    return 0;
}
