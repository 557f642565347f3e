// zentrel wavetime: the keyer's play time of wave files, checked against
// what sox makes of the same files.
#include "tests/logger/cli/cli_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_tone.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zentrel {
namespace {

TEST(WavetimeCommand, AgreesWithSoxOnGeneratedFiles)
{
    test::TempFolder folder;
    const std::pair<const char*, test::ToneSpec> files[] = {
        {"mono8k.wav", {8000, 1, 16, 1.0}},
        {"stereo11k8bit.wav", {11025, 2, 8, 2.0}},
        {"cq.wav", {44100, 1, 16, 3.37, true, true}},
        {"short48k.wav", {48000, 2, 16, 0.26, true, false}},
    };
    std::vector<std::string> args = {"wavetime"};
    for (const auto& [name, spec] : files) {
        folder.write(name, test::waveTone(spec));
        args.push_back((folder / name).string());
    }
    const test::CliRun run = test::zentrel(args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    for (std::size_t i = 1; i < args.size(); ++i) {
        double seconds = 0;
        std::string file;
        ASSERT_TRUE(lines >> seconds >> file);
        EXPECT_EQ(file, args[i]);
        const test::CliRun sox = test::shellRun("soxi -D '" + args[i] + "'");
        ASSERT_EQ(sox.status, 0) << "soxi is part of the set-up's packages";
        EXPECT_NEAR(seconds, std::strtod(sox.out.c_str(), nullptr), 0.01) << args[i];
    }
}

TEST(WavetimeCommand, NamesEveryBadFileAndEndsWithStatusTwo)
{
    test::TempFolder folder;
    folder.write("good.wav", test::waveTone({8000, 1, 16, 0.5}));
    folder.write("notes.wav", "K1ABC worked on 144\r\n");
    const test::CliRun run = test::zentrel(
        {"wavetime", (folder / "notes.wav").string(), (folder / "missing.wav").string(), (folder / "good.wav").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "0.50 " + (folder / "good.wav").string() + "\n");
    EXPECT_NE(run.err.find("notes.wav: not a WAVE file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("missing.wav"), std::string::npos) << run.err;
    EXPECT_EQ(test::zentrel({"wavetime"}).status, 2);

    // A lying header: 8,000 samples said to be at 100 Hz were 80 s of
    // transmitting; at 1 Hz the audio library ended the process.
    std::string slow = test::waveTone({8000, 1, 8, 1.0});
    slow.replace(24, 4, std::string("\x64\0\0\0", 4));
    folder.write("slow.wav", slow);
    std::string one = slow.substr(0, 45);
    one.replace(24, 4, std::string("\x01\0\0\0", 4));
    one.replace(40, 4, std::string("\x01\0\0\0", 4));
    folder.write("one.wav", one);
    const test::CliRun lying = test::zentrel({"wavetime", (folder / "slow.wav").string(), (folder / "one.wav").string()});
    EXPECT_EQ(lying.status, 2);
    EXPECT_EQ(lying.out, "");
    EXPECT_NE(lying.err.find("slow.wav: the header gives a sample rate of 100 Hz"), std::string::npos) << lying.err;
    EXPECT_NE(lying.err.find("one.wav: the header gives a sample rate of 1 Hz"), std::string::npos) << lying.err;
}

} // namespace
} // namespace zentrel
