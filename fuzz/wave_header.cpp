// A voice message file: the header reader either refuses it or gives a
// play time that the file's bytes can actually hold.
#include "formats/wave_header.h"
#include "fuzz/fuzz_input.h"

#include <cmath>

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::textOf(data, size);
    const auto header = formats::readWaveHeader(bytes, size);
    if (!header)
        return 0;
    const formats::WaveHeader& h = header.value();
    FUZZ_CHECK(h.channels > 0 && h.sampleRate > 0 && h.blockAlign > 0);
    FUZZ_CHECK(h.dataOffset <= size);
    FUZZ_CHECK(h.dataBytes <= size - h.dataOffset);
    FUZZ_CHECK(h.dataBytes % h.blockAlign == 0);
    const double seconds = h.playSeconds();
    FUZZ_CHECK(std::isfinite(seconds) && seconds >= 0);
    return 0;
}
