// The sound really leaves through the audio server: a private PulseAudio
// with a null sink, started for these tests, plays generated tones through
// Qt Multimedia. Without a server the tests fail: the voice keyer is not
// tested at all otherwise.
#include "platform/qt_sound_output.h"

#include "tests/support/core_application.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_tone.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace zentrel {
namespace {

std::string capture(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

class PrivateAudioServer : public ::testing::Test {
protected:
    static inline pid_t server = -1;
    static inline std::string dir;
    static inline std::string startError;

    static void SetUpTestSuite()
    {
        test::ensureCoreApplication();
        char pattern[] = "/tmp/zentrel-pulse-XXXXXX";
        if (!mkdtemp(pattern)) {
            startError = "no folder for the audio server";
            return;
        }
        dir = pattern;
        // Its own runtime, state and home folders: no desktop session is
        // needed, and the server runs as root in CI too.
        for (const char* var : {"XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "HOME"})
            setenv(var, dir.c_str(), 1);
        const std::string socket = dir + "/native";
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        server = fork();
        if (server == 0) {
            const std::string protocol = "module-native-protocol-unix socket=" + socket + " auth-anonymous=1";
            const std::string log = dir + "/server.log";
            freopen(log.c_str(), "w", stdout);
            freopen(log.c_str(), "a", stderr);
            execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                   "-L", "module-null-sink", "-L", protocol.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100; ++i) {
            if (capture("pactl list short sinks 2>/dev/null").find("null") != std::string::npos)
                return;
            usleep(50'000);
        }
        startError = "the audio server did not start (pulseaudio and pulseaudio-utils are part of the set-up): " +
                     capture("cat " + dir + "/server.log");
    }

    static void TearDownTestSuite()
    {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void SetUp() override { ASSERT_TRUE(startError.empty()) << startError; }

    static bool streamOnSink() { return !capture("pactl list short sink-inputs").empty(); }

    test::TempFolder folder;
};

TEST_F(PrivateAudioServer, PlaysForTheHeadersTimeThenEnds)
{
    folder.write("cq.wav", test::waveTone({44100, 1, 16, 1.0, true, true}));
    platform::QtSoundOutput sound;
    std::string error;
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(sound.play(folder / "cq.wav", error)) << error;
    EXPECT_TRUE(sound.playing());
    // The server starts playing at once: its clock moves.
    while (sound.processedSeconds() <= 0 && t.elapsed() < 1000)
        QTest::qWait(5);
    EXPECT_LT(t.elapsed(), 150) << "the sound started late";
    QTest::qWait(300);
    EXPECT_TRUE(streamOnSink()) << "no stream on the null sink";
    while (sound.playing() && t.elapsed() < 4000)
        QTest::qWait(5);
    EXPECT_NEAR(t.elapsed(), 1000, 150);
    // The server played the samples (all of them on a machine that is not
    // starving it of time).
    EXPECT_GT(sound.processedSeconds(), 0.1);
    QTest::qWait(200);
    EXPECT_FALSE(streamOnSink()) << "the stream outlived its play time";
}

TEST_F(PrivateAudioServer, ANewPlayOrAStopCutsTheSound)
{
    folder.write("long.wav", test::waveTone({22050, 2, 16, 3.0}));
    folder.write("short.wav", test::waveTone({8000, 1, 8, 0.4}));
    platform::QtSoundOutput sound;
    std::string error;
    ASSERT_TRUE(sound.play(folder / "long.wav", error)) << error;
    QTest::qWait(400);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(sound.play(folder / "short.wav", error)) << error;
    while (sound.playing() && t.elapsed() < 3000)
        QTest::qWait(5);
    EXPECT_NEAR(t.elapsed(), 400, 150) << "the new file's time, not the old one's";
    ASSERT_TRUE(sound.play(folder / "long.wav", error)) << error;
    QTest::qWait(500);
    sound.stop();
    EXPECT_FALSE(sound.playing());
    EXPECT_LT(sound.processedSeconds(), 1.5);
    QTest::qWait(200);
    EXPECT_FALSE(streamOnSink()) << "the cut sound still runs";
}

TEST_F(PrivateAudioServer, AFileThatIsNotSoundIsRefusedWithItsName)
{
    folder.write("notes.wav", "K1ABC FN42\r\n");
    platform::QtSoundOutput sound;
    std::string error;
    EXPECT_FALSE(sound.play(folder / "notes.wav", error));
    EXPECT_NE(error.find("notes.wav"), std::string::npos) << error;
    EXPECT_FALSE(sound.playing());
}

} // namespace
} // namespace zentrel
