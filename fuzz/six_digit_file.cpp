// sixdigit.dat: the precise grids of stations worked before. The first
// line of the input is the call looked up.
#include "formats/delimited.h"
#include "fuzz/fuzz_input.h"
#include "logger/grid/six_digit_file.h"

#include <algorithm>
#include <cctype>

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::clearScratch();
    const auto [call, rest] = fuzz::firstLineAndRest(fuzz::textOf(data, size));
    fuzz::writeScratch(std::string(grid::SixDigitFileName), rest);
    static_cast<void>(grid::storedSixDigitGrid(fuzz::scratchFolder(), call));
    // A pair saved is found again under the call as stored (capitals),
    // whatever the file held before.
    const bool plainCall = !call.empty() && std::all_of(call.begin(), call.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '/';
    });
    if (plainCall && grid::saveSixDigitGrid(fuzz::scratchFolder(), call, "fn20jk") == grid::SixDigitSave::Saved)
        FUZZ_CHECK(grid::storedSixDigitGrid(fuzz::scratchFolder(), formats::toUpperAscii(call)) == "FN20jk");
    return 0;
}
