#include "formats/text_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <csignal>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "formats/file_system.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

using namespace zentrel::formats;
using zentrel::test::exitCodeOfChild;
using zentrel::test::limitFileSize;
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
        const auto read = readTextLines(folder / "f.txt");
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read.value().lines, c.lines) << testing::PrintToString(c.bytes);
        EXPECT_EQ(read.value().lastLineUnterminated, c.unterminated) << testing::PrintToString(c.bytes);
    }
}

TEST(TextFile, MissingFileIsAnErrorWithAReason)
{
    TempFolder folder;
    const auto read = readTextLines(folder / "none.txt");
    EXPECT_FALSE(read);
    EXPECT_NE(read.error().find("none.txt"), std::string::npos);
    EXPECT_THROW(static_cast<void>(read.value()), std::bad_optional_access);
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

// A file made by ensureExists or the first append takes the path that also
// syncs its folder; whether the folder sync reaches the disk cannot be seen
// from here, only that the creation is told apart from an existing file.
TEST(TextFile, EnsureExistsCreatesEmptyAndKeepsContents)
{
    TempFolder folder;
    EXPECT_TRUE(isMissingOrEmpty(folder / "GRAVLIN.DAT"));
    const auto created = ensureExists(folder / "GRAVLIN.DAT");
    ASSERT_TRUE(created) << created.error();
    EXPECT_EQ(created.value(), FileOrigin::Created);
    EXPECT_TRUE(folder.exists("GRAVLIN.DAT"));
    EXPECT_TRUE(isMissingOrEmpty(folder / "GRAVLIN.DAT"));
    EXPECT_EQ(ensureExists(folder / "GRAVLIN.DAT").value(), FileOrigin::Existing);

    folder.write("CKLIST.DAT", "\"K1ABC\"\r\n");
    const auto existing = ensureExists(folder / "CKLIST.DAT");
    ASSERT_TRUE(existing) << existing.error();
    EXPECT_EQ(existing.value(), FileOrigin::Existing);
    EXPECT_EQ(folder.read("CKLIST.DAT"), "\"K1ABC\"\r\n");
    EXPECT_FALSE(isMissingOrEmpty(folder / "CKLIST.DAT"));

    const auto refused = ensureExists(folder / "no folder" / "CK2LIST.DAT");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error().rfind("Cannot create ", 0), 0u) << refused.error();
}

TEST(TextFile, AppendAddsToTheEndAndTellsWhenItCreatedTheFile)
{
    TempFolder folder;
    const auto first = appendDurable(folder / "log.rlg", "one\r\n");
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first.value(), FileOrigin::Created);
    const auto second = appendDurable(folder / "log.rlg", "two\r\n");
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(second.value(), FileOrigin::Existing);
    EXPECT_EQ(folder.read("log.rlg"), "one\r\ntwo\r\n");
}

TEST(TextFile, ReadsTheTailOfAFile)
{
    TempFolder folder;
    folder.write("log.rlg", "QSO 1\r\nQSO 2");
    EXPECT_EQ(readTail(folder / "log.rlg", 1).value(), "2");
    EXPECT_EQ(readTail(folder / "log.rlg", 6).value(), "\nQSO 2");
    EXPECT_EQ(readTail(folder / "log.rlg", 100).value(), "QSO 1\r\nQSO 2");
    folder.write("empty.rlg", "");
    EXPECT_EQ(readTail(folder / "empty.rlg", 1).value(), "");
    EXPECT_FALSE(readTail(folder / "none.rlg", 1));
}

TEST(TextFile, FailedAppendCutsTheFileBackToItsOldLength)
{
    // A file size limit makes the disk "full" part way through the line: the
    // first write is short, the next one fails.
    const std::string before = "03-01  CW  2024-01-20  1402  K1ABC\r\n";
    const std::string line(200, 'x');
    for (const std::size_t limit : {before.size(), before.size() + 50}) {
        TempFolder folder;
        folder.write("log.rlg", before);
        const int code = exitCodeOfChild([&] {
            if (!limitFileSize(limit))
                return 3;
            const auto appended = appendDurable(folder / "log.rlg", line);
            if (appended)
                return 1;
            return appended.error().empty() ? 2 : 0;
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

// A log kept elsewhere and linked into the logging folder stays one file:
// the rewrite goes to the link's target, in the target's own folder.
TEST(TextFile, ReplaceThroughASymbolicLinkRewritesItsTargetAndKeepsTheLink)
{
    namespace fs = std::filesystem;
    TempFolder folder;
    fs::create_directories(folder / "logs" / "kept");
    folder.write("logs/kept/june.rlg", "old\r\n");
    fs::create_symlink("kept/june.rlg", folder / "logs" / "middle.rlg");      // relative to its own folder
    fs::create_symlink(folder / "logs" / "middle.rlg", folder / "june.rlg"); // a link to a link
    ASSERT_TRUE(replaceAtomically(folder / "june.rlg", "new\r\n"));
    EXPECT_TRUE(fs::is_symlink(folder / "june.rlg"));
    EXPECT_TRUE(fs::is_symlink(folder / "logs" / "middle.rlg"));
    EXPECT_EQ(folder.read("logs/kept/june.rlg"), "new\r\n");
    EXPECT_FALSE(fs::exists(temporaryNameFor(folder / "logs" / "kept" / "june.rlg")));
    // Appends already went through the link; a rewrite after one keeps both.
    ASSERT_TRUE(appendDurable(folder / "june.rlg", "more\r\n"));
    ASSERT_TRUE(replaceIfUnchanged(folder / "june.rlg", FileFingerprint::of("new\r\nmore\r\n"), "last\r\n"));
    EXPECT_EQ(folder.read("logs/kept/june.rlg"), "last\r\n");
    EXPECT_TRUE(fs::is_symlink(folder / "june.rlg"));

    fs::create_symlink("loop.rlg", folder / "loop.rlg");
    EXPECT_FALSE(replaceAtomically(folder / "loop.rlg", "x"));
}

TEST(TextFile, ARewriteChecksTheFileIsStillTheOneLoaded)
{
    TempFolder folder;
    folder.write("june.rlg", "a\r\nb\r\n");
    FileFingerprint loaded = FileFingerprint::of("a\r\n");
    loaded.add("b\r\n"); // carried on over an append, it is the whole file's
    ASSERT_EQ(fingerprintOnDisk(folder / "june.rlg").value(), loaded);
    for (const std::string& other : {"a\r\nb\r\nc\r\n"s, "a\r\nX\r\n"s, ""s}) {
        folder.write("june.rlg", other);
        const auto refused = replaceIfUnchanged(folder / "june.rlg", loaded, "mine\r\n");
        ASSERT_FALSE(refused) << other;
        EXPECT_NE(refused.error().find("june.rlg was changed by another program"), std::string::npos);
        EXPECT_EQ(folder.read("june.rlg"), other);
    }
    folder.write("june.rlg", "a\r\nb\r\n");
    EXPECT_TRUE(replaceIfUnchanged(folder / "june.rlg", loaded, "mine\r\n"));
    EXPECT_EQ(folder.read("june.rlg"), "mine\r\n");
    // A file that is gone is an empty one.
    EXPECT_TRUE(replaceIfUnchanged(folder / "new.rlg", FileFingerprint{}, "first\r\n"));
}

TEST(TextFile, FailedReplaceLeavesTheTargetAndNoTemporary)
{
    // Renaming a file over a folder that holds files cannot succeed.
    TempFolder folder;
    std::filesystem::create_directory(folder / "Xtalx.dat");
    folder.write("Xtalx.dat/inside", "keep");
    const auto replaced = replaceAtomically(folder / "Xtalx.dat", "new");
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(replaced.error().empty());
    EXPECT_EQ(folder.read("Xtalx.dat/inside"), "keep");
    EXPECT_FALSE(std::filesystem::exists(temporaryNameFor(folder / "Xtalx.dat")));
}

// Writes down the calls that decide what survives a power cut, by path.
class CallLog final : public PosixFileSystem {
public:
    std::vector<std::string> calls;
    std::map<int, std::string> names;

    int open(const char* path, int flags, mode_t mode) override
    {
        const int fd = PosixFileSystem::open(path, flags, mode);
        if (fd >= 0)
            names[fd] = std::filesystem::path(path).filename().string();
        return fd;
    }
    int fsync(int fd) override
    {
        calls.push_back("fsync " + names[fd]);
        return PosixFileSystem::fsync(fd);
    }
    int rename(const char* from, const char* to) override
    {
        calls.push_back("rename " + std::filesystem::path(from).filename().string() + " " +
                        std::filesystem::path(to).filename().string());
        return PosixFileSystem::rename(from, to);
    }
};

TEST(TextFile, AFileWrittenByAnotherWriterIsSyncedBeforeItTakesTheNameAndTheFolderAfter)
{
    TempFolder folder;
    folder.write("june.pdf", "old");
    const auto temporary = temporaryNameFor(folder / "june.pdf");
    folder.write(temporary.filename().string(), "new");
    CallLog disk;
    {
        InstalledFileSystem installed(&disk);
        ASSERT_TRUE(commitTemporary(temporary, folder / "june.pdf"));
    }
    const std::string temp = temporary.filename().string();
    const std::string folderName = folder.path().filename().string();
    EXPECT_EQ(disk.calls, (std::vector<std::string>{"fsync " + temp, "rename " + temp + " june.pdf",
                                                    "fsync " + folderName}));
    EXPECT_EQ(folder.read("june.pdf"), "new");

    // A rename that fails leaves the old file and takes the temporary away.
    std::filesystem::create_directory(folder / "busy.pdf");
    folder.write("busy.pdf/inside", "keep");
    const auto second = temporaryNameFor(folder / "busy.pdf");
    folder.write(second.filename().string(), "new");
    const auto failed = commitTemporary(second, folder / "busy.pdf");
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error().find("Cannot rename"), std::string::npos);
    EXPECT_EQ(folder.read("busy.pdf/inside"), "keep");
    EXPECT_FALSE(std::filesystem::exists(second));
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
                static_cast<void>(replaceAtomically(target, n % 2 ? a : b));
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
