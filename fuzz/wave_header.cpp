// A voice message file: the header reader either refuses it or gives a
// layout the sound output can play and a play time that the file's bytes
// can actually hold, short enough to key the transmitter for and to time
// in whole milliseconds.
#include "formats/wave_header.h"
#include "fuzz/fuzz_input.h"

#include <climits>
#include <cmath>

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::textOf(data, size);
    const auto header = formats::readWaveHeader(bytes, size);
    if (!header)
        return 0;
    const formats::WaveHeader& h = header.value();
    // What the sound output takes: a rate of a few hertz ends the process
    // inside the audio library.
    FUZZ_CHECK(h.sampleRate >= formats::MinSampleRate && h.sampleRate <= formats::MaxSampleRate);
    FUZZ_CHECK(h.channels >= 1 && h.channels <= formats::MaxChannels);
    FUZZ_CHECK((h.format == 1 && (h.bitsPerSample == 8 || h.bitsPerSample == 16 || h.bitsPerSample == 24 ||
                                  h.bitsPerSample == 32)) ||
               (h.format == 3 && h.bitsPerSample == 32));
    FUZZ_CHECK(h.blockAlign == h.channels * h.bitsPerSample / 8);
    FUZZ_CHECK(h.dataOffset <= size);
    FUZZ_CHECK(h.dataBytes <= size - h.dataOffset);
    FUZZ_CHECK(h.dataBytes % h.blockAlign == 0);
    const double seconds = h.playSeconds();
    FUZZ_CHECK(std::isfinite(seconds) && seconds >= 0 && seconds <= formats::MaxPlaySeconds);
    FUZZ_CHECK(std::llround(seconds * 1000.0) <= INT_MAX);
    return 0;
}
