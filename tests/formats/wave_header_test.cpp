#include "formats/wave_header.h"

#include "tests/support/temp_folder.h"
#include "tests/support/wave_tone.h"

#include <gtest/gtest.h>

namespace zentrel::formats {
namespace {

using test::ToneSpec;
using test::waveTone;

struct PlayTimeCase {
    ToneSpec spec;
    double seconds;
};

TEST(WaveHeader, PlayTimeFollowsTheDataChunkForEveryLayout)
{
    const PlayTimeCase cases[] = {
        {{8000, 1, 16, 1.0}, 1.0},
        {{8000, 1, 8, 0.5}, 0.5},
        {{11025, 2, 8, 2.0}, 2.0},
        {{22050, 2, 16, 1.2}, 1.2},
        {{44100, 1, 16, 0.75}, 0.75},
        {{48000, 2, 16, 3.0}, 3.0},
        // Extra chunks before and after the samples do not lengthen it.
        {{16000, 1, 16, 1.5, true, true}, 1.5},
        {{11025, 1, 8, 0.3333, true, false}, 3675.0 / 11025},
    };
    for (const auto& c : cases) {
        const std::string file = waveTone(c.spec);
        const auto header = readWaveHeader(file, file.size());
        ASSERT_TRUE(header) << header.error();
        EXPECT_NEAR(header.value().playSeconds(), c.seconds, 1e-9)
            << c.spec.sampleRate << " Hz " << c.spec.channels << " ch " << c.spec.bits << " bit";
        EXPECT_EQ(header.value().channels, c.spec.channels);
        EXPECT_FALSE(header.value().dataClipped);
        // The samples are where the header says.
        EXPECT_EQ(file.substr(header.value().dataOffset - 8, 4), "data");
    }
}

TEST(WaveHeader, TheRiffSizeNoLongerCountsAsSound)
{
    // A canonical 16-bit mono 8000 Hz file whose RIFF size is 16036 holds
    // exactly one second of samples.
    const std::string file = waveTone({8000, 1, 16, 1.0});
    ASSERT_EQ(file.substr(4, 4), std::string("\xa4\x3e\0\0", 4));
    EXPECT_DOUBLE_EQ(readWaveHeader(file, file.size()).value().playSeconds(), 1.0);
}

TEST(WaveHeader, AHeaderClaimingMoreThanTheFileHoldsPlaysWhatIsThere)
{
    std::string file = waveTone({8000, 1, 16, 1.0});
    file.resize(file.size() - 4001); // half a frame too: whole frames only
    const auto header = readWaveHeader(file, file.size());
    ASSERT_TRUE(header);
    EXPECT_TRUE(header.value().dataClipped);
    EXPECT_EQ(header.value().dataBytes, 16000u - 4002u);
}

TEST(WaveHeader, RefusesWhatCannotBePlayed)
{
    const std::string good = waveTone({8000, 1, 16, 0.1});
    auto patched = [&](std::size_t at, std::string bytes) {
        std::string f = good;
        f.replace(at, bytes.size(), bytes);
        return f;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "K1ABC FN20 not a sound file at all"},
        {"cut in the header", good.substr(0, 30)},
        {"no data chunk", good.substr(0, 36)},
        {"RIFF but AVI", patched(8, "AVI ")},
        {"zero channels", patched(22, std::string("\0\0", 2))},
        {"zero sample rate", patched(24, std::string("\0\0\0\0", 4))},
        {"zero block alignment", patched(32, std::string("\0\0", 2))},
        {"compressed", patched(20, std::string("\x11\0", 2))},
        // Layouts the sound output cannot play: 1 Hz ends the process inside
        // the audio library, 100 Hz keys the transmitter for minutes.
        {"1 Hz", patched(24, std::string("\x01\0\0\0", 4))},
        {"100 Hz", patched(24, std::string("\x64\0\0\0", 4))},
        {"7999 Hz", patched(24, std::string("\x3f\x1f\0\0", 4))},
        {"192001 Hz", patched(24, std::string("\x01\xee\x02\0", 4))},
        {"4 GHz", patched(24, std::string("\xff\xff\xff\xff", 4))},
        {"three channels", patched(22, std::string("\x03\0", 2)).replace(32, 2, std::string("\x06\0", 2))},
        {"12-bit", patched(34, std::string("\x0c\0", 2))},
        {"16-bit float", patched(20, std::string("\x03\0", 2))},
        {"six minutes", waveTone({8000, 1, 8, MaxPlaySeconds + 60})},
    };
    for (const auto& [name, bytes] : cases) {
        const auto header = readWaveHeader(bytes, bytes.size());
        EXPECT_FALSE(header) << name;
        EXPECT_FALSE(header.error().empty()) << name;
    }
}

TEST(WaveHeader, TheEdgesOfWhatCanBePlayedAreTaken)
{
    std::string low = waveTone({MinSampleRate, 1, 16, 0.3});
    EXPECT_TRUE(readWaveHeader(low, low.size())) << "8000 Hz";
    const std::string high = waveTone({MaxSampleRate, 2, 16, 0.01});
    EXPECT_TRUE(readWaveHeader(high, high.size())) << "192000 Hz stereo";
    // 2400 16-bit samples read as 24-bit ones: 1600 frames, 0.2 s.
    low.replace(32, 2, std::string("\x03\0", 2));
    low.replace(34, 2, std::string("\x18\0", 2));
    const auto wide = readWaveHeader(low, low.size());
    ASSERT_TRUE(wide) << wide.error();
    EXPECT_DOUBLE_EQ(wide.value().playSeconds(), 0.2);
    const std::string longest = waveTone({8000, 1, 8, MaxPlaySeconds});
    EXPECT_TRUE(readWaveHeader(longest, longest.size()));
}

TEST(WaveHeader, ReadsAFileOnDiskAndNamesAMissingOne)
{
    test::TempFolder folder;
    folder.write("cq.wav", waveTone({22050, 1, 16, 2.0, true, true}));
    const auto header = readWaveFile(folder / "cq.wav");
    ASSERT_TRUE(header) << header.error();
    EXPECT_DOUBLE_EQ(header.value().playSeconds(), 2.0);
    const auto missing = readWaveFile(folder / "nothing.wav");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("nothing.wav"), std::string::npos);
}

} // namespace
} // namespace zentrel::formats
