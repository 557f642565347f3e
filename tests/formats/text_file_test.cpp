#include "formats/text_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"

using namespace zentrel::formats;
using zentrel::test::TempFolder;
using zentrel::test::readFileBytes;
using namespace std::string_literals;

namespace {

struct LinesCase {
    std::string bytes;
    std::vector<std::string> lines;
    bool unterminated;
};

TEST(TextFile, ReadsLinesEndedByCrLfOrLfAndKeepsBytes)
{
    const std::vector<LinesCase> cases{
        {"a\r\nb\r\n", {"a", "b"}, false},
        {"a\nb\n", {"a", "b"}, false},
        {"a\r\nb\nc\r\n", {"a", "b", "c"}, false},
        {"", {}, false},
        {"\r\n\r\n", {"", ""}, false},
        {"QSO 1\r\nQSO 2", {"QSO 1", "QSO 2"}, true},
        {"QSO 1\r\nQSO\r", {"QSO 1", "QSO\r"}, true},
        {"a\0b\r\n\0\0\0"s, {"a\0b"s, "\0\0\0"s}, true},
        {"a\rb\r\n", {"a\rb"}, false},
        {"\xE9t\xE9\r\n", {"\xE9t\xE9"}, false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        folder.write("f.txt", c.bytes);
        TextLines read;
        ASSERT_TRUE(readTextLines(folder / "f.txt", read));
        EXPECT_EQ(read.lines, c.lines) << testing::PrintToString(c.bytes);
        EXPECT_EQ(read.lastLineUnterminated, c.unterminated) << testing::PrintToString(c.bytes);
    }
}

TEST(TextFile, MissingFileIsAnErrorWithAReason)
{
    TempFolder folder;
    TextLines read;
    std::string error;
    EXPECT_FALSE(readTextLines(folder / "none.txt", read, &error));
    EXPECT_NE(error.find("none.txt"), std::string::npos);
}

TEST(TextFile, ResolvesNamesIgnoringCase)
{
    TempFolder folder;
    folder.write("RName.DAT", "x");
    folder.write("log.rlg", "");
    folder.write("LOG.RLG", "");
    EXPECT_EQ(resolveInFolder(folder.path(), "rname.dat"), folder / "RName.DAT");
    EXPECT_EQ(resolveInFolder(folder.path(), "LOG.RLG"), folder / "LOG.RLG");
    EXPECT_EQ(resolveInFolder(folder.path(), "log.rlg"), folder / "log.rlg");
    EXPECT_EQ(resolveInFolder(folder.path(), "Log.Rlg"), folder / "LOG.RLG"); // first in name order
    EXPECT_EQ(resolveInFolder(folder.path(), "Xtalx.dat"), folder / "Xtalx.dat");
}

TEST(TextFile, EnsureExistsCreatesEmptyAndKeepsContents)
{
    TempFolder folder;
    EXPECT_TRUE(isMissingOrEmpty(folder / "GRAVLIN.DAT"));
    ASSERT_TRUE(ensureExists(folder / "GRAVLIN.DAT"));
    EXPECT_TRUE(folder.exists("GRAVLIN.DAT"));
    EXPECT_TRUE(isMissingOrEmpty(folder / "GRAVLIN.DAT"));

    folder.write("CKLIST.DAT", "\"K1ABC\"\r\n");
    ASSERT_TRUE(ensureExists(folder / "CKLIST.DAT"));
    EXPECT_EQ(folder.read("CKLIST.DAT"), "\"K1ABC\"\r\n");
    EXPECT_FALSE(isMissingOrEmpty(folder / "CKLIST.DAT"));
}

TEST(TextFile, AppendAddsToTheEnd)
{
    TempFolder folder;
    ASSERT_TRUE(appendDurable(folder / "log.rlg", "one\r\n"));
    ASSERT_TRUE(appendDurable(folder / "log.rlg", "two\r\n"));
    EXPECT_EQ(folder.read("log.rlg"), "one\r\ntwo\r\n");
}

// Runs `body` in a child process and returns its exit code, so limits and
// signals set for the test do not touch the test program.
template <typename Body>
int inChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(TextFile, FailedAppendCutsTheFileBackToItsOldLength)
{
    // A file size limit makes the disk "full" part way through the line: the
    // first write is short, the next one fails.
    const std::string before = "03-01  CW  2024-01-20  1402  K1ABC\r\n";
    const std::string line(200, 'x');
    for (const rlim_t limit : {rlim_t(before.size()), rlim_t(before.size() + 50)}) {
        TempFolder folder;
        folder.write("log.rlg", before);
        const int code = inChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit fsize{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &fsize) != 0)
                return 3;
            std::string error;
            if (appendDurable(folder / "log.rlg", line, &error))
                return 1;
            return error.empty() ? 2 : 0;
        });
        EXPECT_EQ(code, 0) << "limit " << limit;
        EXPECT_EQ(folder.read("log.rlg"), before) << "limit " << limit;
    }
}

TEST(TextFile, ReplaceWritesTheNewContentsAndKeepsPermissions)
{
    TempFolder folder;
    folder.write("RName.dat", "old\r\n");
    chmod((folder / "RName.dat").c_str(), 0640);
    ASSERT_TRUE(replaceAtomically(folder / "RName.dat", "new\r\n"));
    EXPECT_EQ(folder.read("RName.dat"), "new\r\n");
    struct stat st {};
    ASSERT_EQ(stat((folder / "RName.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_FALSE(std::filesystem::exists(temporaryNameFor(folder / "RName.dat")));
}

TEST(TextFile, FailedReplaceLeavesTheTargetAndNoTemporary)
{
    // Renaming a file over a folder that holds files cannot succeed.
    TempFolder folder;
    std::filesystem::create_directory(folder / "Xtalx.dat");
    folder.write("Xtalx.dat/inside", "keep");
    std::string error;
    EXPECT_FALSE(replaceAtomically(folder / "Xtalx.dat", "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.read("Xtalx.dat/inside"), "keep");
    EXPECT_FALSE(std::filesystem::exists(temporaryNameFor(folder / "Xtalx.dat")));
}

TEST(TextFile, RemovesOnlyStaleTemporaries)
{
    TempFolder folder;
    const auto target = folder / "ZentrelControl.ini";
    const auto temp = temporaryNameFor(target);
    EXPECT_EQ(temp.parent_path(), folder.path());
    folder.write(temp.filename().string(), "half a fi");
    folder.write("ZentrelControl.ini", "whole\r\n");
    folder.write(".hidden", "keep");
    removeStaleTemporaries(folder.path());
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_EQ(folder.read("ZentrelControl.ini"), "whole\r\n");
    EXPECT_TRUE(folder.exists(".hidden"));
}

std::string settingsSized(char fill, std::size_t size)
{
    std::string text;
    while (text.size() < size)
        text += "[Some tag]\r\n" + std::string(20, fill) + "\r\n";
    return text;
}

TEST(TextFile, RewriteKilledAtRandomMomentsLeavesOldOrNewFileWhole)
{
    TempFolder folder;
    const auto target = folder / "ZentrelControl.ini";
    const std::string a = settingsSized('a', 2500);
    const std::string b = settingsSized('b', 3100);
    ASSERT_TRUE(replaceAtomically(target, a));

    std::mt19937 random(20240120);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int seenA = 0, seenB = 0, staleTemps = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (unsigned n = 0;; ++n)
                replaceAtomically(target, n % 2 ? a : b);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        const std::string now = readFileBytes(target);
        ASSERT_TRUE(now == a || now == b) << "after kill " << kill << ": " << now.size() << " bytes";
        (now == a ? seenA : seenB)++;
        if (std::filesystem::exists(temporaryNameFor(target)))
            ++staleTemps;
        removeStaleTemporaries(folder.path());
        ASSERT_FALSE(std::filesystem::exists(temporaryNameFor(target)));
    }
    RecordProperty("seenOld", seenA);
    RecordProperty("seenNew", seenB);
    RecordProperty("staleTemporaries", staleTemps);
}

TEST(TextFile, AsciiCaseHelpersLeaveOtherBytesAlone)
{
    EXPECT_EQ(toUpperAscii("fn20jk \xE9"), "FN20JK \xE9");
    EXPECT_EQ(toLowerAscii("[Use CW]\xC9"), "[use cw]\xC9");
    EXPECT_TRUE(equalsIgnoreCase("URCALL-R", "urCall-R"));
    EXPECT_FALSE(equalsIgnoreCase("URCALL", "URCALL-R"));
    EXPECT_EQ(trimBlanks(" \t K1ABC \t"), "K1ABC");
}

} // namespace
