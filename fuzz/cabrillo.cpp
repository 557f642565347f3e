// Reading a Cabrillo file back (the entry check).
#include "formats/cabrillo_check.h"
#include "fuzz/fuzz_input.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const formats::TextLines file = fuzz::linesOf(fuzz::textOf(data, size));
    for (const formats::CabrilloDeparture& departure : formats::checkCabrillo(file.lines)) {
        FUZZ_CHECK(departure.line >= 1 && departure.line <= file.lines.size());
        FUZZ_CHECK(!formats::departureText(departure).empty());
    }
    return 0;
}
