#include "formats/wave_header.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace zentrel::formats {

namespace {

std::uint32_t u32(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t u16(std::string_view b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

constexpr std::uint16_t Extensible = 0xFFFE;

} // namespace

double WaveHeader::playSeconds() const
{
    if (sampleRate == 0 || blockAlign == 0)
        return 0.0;
    return static_cast<double>(dataBytes / blockAlign) / sampleRate;
}

FileResult<WaveHeader> readWaveHeader(std::string_view bytes, std::uint64_t fileSize)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return FileError{"not a WAVE file"};
    WaveHeader h;
    bool haveFormat = false;
    std::uint64_t at = 12;
    // Chunks follow one another, each padded to an even length; the walk
    // stops at the data chunk, whose samples need not be in `bytes`.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(static_cast<std::size_t>(at), 4);
        const std::uint64_t size = u32(bytes, static_cast<std::size_t>(at + 4));
        const std::uint64_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size())
                return FileError{"the format chunk is cut short"};
            const auto b = static_cast<std::size_t>(body);
            h.format = u16(bytes, b);
            h.channels = u16(bytes, b + 2);
            h.sampleRate = u32(bytes, b + 4);
            h.blockAlign = u16(bytes, b + 12);
            h.bitsPerSample = u16(bytes, b + 14);
            if (h.format == Extensible) {
                if (size < 40 || body + 26 > bytes.size())
                    return FileError{"the format chunk is cut short"};
                h.format = u16(bytes, b + 24); // the sub-format GUID begins with the format code
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return FileError{"the data chunk comes before the format chunk"};
            if (h.format != 1 && h.format != 3)
                return FileError{"compressed sound (format " + std::to_string(h.format) + ") cannot be played"};
            if (h.channels == 0 || h.channels > MaxChannels)
                return FileError{"the header gives " + std::to_string(h.channels) +
                                 " channels; only mono and stereo can be played"};
            if (h.sampleRate < MinSampleRate || h.sampleRate > MaxSampleRate)
                return FileError{"the header gives a sample rate of " + std::to_string(h.sampleRate) +
                                 " Hz; only 8000 to 192000 Hz can be played"};
            const bool integer = h.format == 1 && (h.bitsPerSample == 8 || h.bitsPerSample == 16 ||
                                                   h.bitsPerSample == 24 || h.bitsPerSample == 32);
            if (!integer && !(h.format == 3 && h.bitsPerSample == 32))
                return FileError{"the header gives " + std::to_string(h.bitsPerSample) + "-bit " +
                                 (h.format == 3 ? "float" : "integer") +
                                 " samples; only 8, 16, 24 or 32-bit integers and 32-bit floats can be played"};
            const std::uint32_t frame = static_cast<std::uint32_t>(h.channels) * h.bitsPerSample / 8;
            if (h.blockAlign != frame)
                return FileError{"the block alignment does not match the channels and sample size"};
            h.dataOffset = body;
            const std::uint64_t present = fileSize > body ? fileSize - body : 0;
            // A recorder that was stopped hard leaves a size it never wrote:
            // play what is there, in whole frames.
            std::uint64_t data = size;
            if (data > present) {
                data = present;
                h.dataClipped = true;
            }
            h.dataBytes = data - data % h.blockAlign;
            if (h.playSeconds() > MaxPlaySeconds)
                return FileError{"it plays for " + std::to_string(static_cast<long long>(h.playSeconds())) +
                                 " s; a voice message may be at most " +
                                 std::to_string(static_cast<int>(MaxPlaySeconds)) + " s"};
            return h;
        }
        at = body + size + (size & 1);
    }
    return FileError{haveFormat ? "the file has no sound data" : "the file has no format chunk"};
}

FileResult<WaveHeader> readWaveFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return FileError{"Cannot open " + file.string()};
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    if (end < 0)
        return FileError{"Cannot read " + file.string()};
    const auto size = static_cast<std::uint64_t>(end);
    in.seekg(0);
    // The chunks before the samples are small; 64 KiB holds any sane header.
    std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(size, 65536)), '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size())))
        return FileError{"Cannot read " + file.string()};
    auto header = readWaveHeader(head, size);
    if (!header)
        return FileError{file.string() + ": " + header.error()};
    return header;
}

} // namespace zentrel::formats
