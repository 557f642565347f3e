#pragma once
// The header of a RIFF/WAVE file: the sample layout and where the samples
// are. The play time comes from the data chunk and the block alignment,
// not from the RIFF size, so a file with LIST or fact chunks does not hold
// push-to-talk past the end of the speech.

#include "formats/file_result.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace zentrel::formats {

struct WaveHeader {
    std::uint16_t format = 0;      // 1 integer PCM, 3 float (extensible files give their sub-format)
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;  // bytes per sample frame, all channels
    std::uint16_t bitsPerSample = 0;
    std::uint64_t dataOffset = 0;  // first sample byte from the start of the file
    std::uint64_t dataBytes = 0;   // whole frames the file really holds
    bool dataClipped = false;      // the data chunk claimed more than the file holds

    // Seconds of sound: frames / sample rate.
    double playSeconds() const;
};

// What the sound output plays: anything else is refused before it reaches
// it (a rate of 1 Hz ends the process inside the audio library, and a
// low rate turns a few bytes into hours of transmitting).
inline constexpr std::uint32_t MinSampleRate = 8000;
inline constexpr std::uint32_t MaxSampleRate = 192000;
inline constexpr std::uint16_t MaxChannels = 2;
// The longest message the voice keyer sends: the transmitter is keyed for
// all of it.
inline constexpr double MaxPlaySeconds = 300.0;

// Reads the header from the first bytes of a file of `fileSize` bytes
// (`bytes` may be the whole file). Fails, saying why, for anything that is
// not a playable PCM WAVE file: no RIFF/WAVE tag, no fmt or data chunk, a
// compressed format, a sample rate outside 8,000 to 192,000 Hz, other than
// one or two channels, samples other than 8, 16, 24 or 32-bit integers or
// 32-bit floats, a block alignment that does not fit them, or more than
// MaxPlaySeconds of sound.
FileResult<WaveHeader> readWaveHeader(std::string_view bytes, std::uint64_t fileSize);

// The header of a file on disk; reads only as far as the data chunk.
FileResult<WaveHeader> readWaveFile(const std::filesystem::path& file);

} // namespace zentrel::formats
