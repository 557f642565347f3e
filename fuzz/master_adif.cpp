// The master ADIF file. The first line of the input is the call looked up.
#include "formats/adif.h"
#include "fuzz/fuzz_input.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [call, rest] = fuzz::firstLineAndRest(fuzz::textOf(data, size));
    const formats::TextLines file = fuzz::linesOf(rest);
    for (const std::string& line : file.lines)
        static_cast<void>(formats::adif::masterLineGrid(formats::toUpperAscii(line)));

    // The index gives exactly what the plain scan gives.
    const formats::adif::MasterIndex index(file.lines);
    FUZZ_CHECK(index.find(call) == formats::adif::findMasterGrid(file.lines, call));
    FUZZ_CHECK(index.recordCount() <= file.lines.size());
    // And so for calls taken from the file itself, which do match.
    for (std::size_t i = 0; i < file.lines.size() && i < 8; ++i) {
        const std::string_view line = file.lines[i];
        const std::string_view probe = line.substr(std::min<std::size_t>(line.size(), 9), 6);
        FUZZ_CHECK(index.find(probe) == formats::adif::findMasterGrid(file.lines, probe));
    }
    return 0;
}
