#pragma once
// Wave files for the tests: a sine tone of a given length and layout, with
// optional chunks before and after the samples, the way recorders and
// editors write them.

#include <cmath>
#include <cstdint>
#include <string>

namespace zentrel::test {

struct ToneSpec {
    std::uint32_t sampleRate = 8000;
    std::uint16_t channels = 1;
    std::uint16_t bits = 16;
    double seconds = 1.0;
    bool listChunk = false; // a LIST chunk before the samples
    bool factChunk = false; // a fact chunk after them
};

inline void putLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string waveTone(const ToneSpec& spec)
{
    const std::uint32_t frames = static_cast<std::uint32_t>(std::lround(spec.seconds * spec.sampleRate));
    const std::uint16_t block = static_cast<std::uint16_t>(spec.channels * spec.bits / 8);
    std::string samples;
    samples.reserve(std::size_t{frames} * block);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double v = 0.3 * std::sin(2 * 3.14159265358979 * 800.0 * i / spec.sampleRate);
        for (int c = 0; c < spec.channels; ++c) {
            if (spec.bits == 8)
                putLe(samples, static_cast<std::uint32_t>(128 + std::lround(v * 127)), 1);
            else
                putLe(samples, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(v * 32767))), 2);
        }
    }
    std::string body = "WAVE";
    body += "fmt ";
    putLe(body, 16, 4);
    putLe(body, 1, 2);
    putLe(body, spec.channels, 2);
    putLe(body, spec.sampleRate, 4);
    putLe(body, spec.sampleRate * block, 4);
    putLe(body, block, 2);
    putLe(body, spec.bits, 2);
    if (spec.listChunk) {
        // An odd-sized chunk: it is followed by a pad byte.
        static constexpr char text[] = "INFOISFT\x0b\0\0\0Lavf60.3.1\0";
        const std::string info(text, sizeof text - 1);
        body += "LIST";
        putLe(body, static_cast<std::uint32_t>(info.size()), 4);
        body += info;
        if (info.size() % 2)
            body += '\0';
    }
    body += "data";
    putLe(body, static_cast<std::uint32_t>(samples.size()), 4);
    body += samples;
    if (samples.size() % 2)
        body += '\0';
    if (spec.factChunk) {
        body += "fact";
        putLe(body, 4, 4);
        putLe(body, frames, 4);
    }
    std::string file = "RIFF";
    putLe(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

} // namespace zentrel::test
