#include "platform/single_instance.h"

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using zentrel::platform::SingleInstance;
namespace fs = std::filesystem;

// Exit codes of a child that looked at the folder.
constexpr int SawAnother = 10;
constexpr int SawNone = 11;

int childLooksAt(const fs::path& folder, const char* tmpdir)
{
    return zentrel::test::exitCodeOfChild([&] {
        ::setenv("TMPDIR", tmpdir, 1); // another temporary folder changes nothing
        const SingleInstance mine("zentrellog", folder);
        return mine.anotherCopyRunning() ? SawAnother : SawNone;
    });
}

TEST(SingleInstance, ASecondProcessOnTheSameFolderSeesTheFirstWhateverItsTemporaryFolder)
{
    zentrel::test::TempFolder one;
    zentrel::test::TempFolder two;
    fs::create_directory(one / "sub");
    {
        const SingleInstance first("zentrellog", one.path());
        EXPECT_FALSE(first.anotherCopyRunning());
        EXPECT_EQ(childLooksAt(one.path(), "/tmp"), SawAnother);
        EXPECT_EQ(childLooksAt(one / "sub" / "..", two.path().c_str()), SawAnother);
        // Another logging folder is no danger.
        EXPECT_EQ(childLooksAt(two.path(), "/tmp"), SawNone);
    }
    EXPECT_EQ(childLooksAt(one.path(), "/tmp"), SawNone);
}

TEST(SingleInstance, TheFolderIsFreeAgainWhenItsHolderIsKilled)
{
    zentrel::test::TempFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const SingleInstance held("zentrellog", folder.path());
        const char byte = held.anotherCopyRunning() ? 'n' : 'y';
        static_cast<void>(::write(ready[1], &byte, 1));
        for (;;)
            ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    EXPECT_EQ(childLooksAt(folder.path(), "/tmp"), SawAnother);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(childLooksAt(folder.path(), "/tmp"), SawNone);
}

TEST(SingleInstance, AReadOnlyFolderIsStillClaimed)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder anyway";
    zentrel::test::TempFolder folder;
    ::chmod(folder.path().c_str(), 0555);
    {
        const SingleInstance first("zentrellog", folder.path());
        EXPECT_FALSE(first.anotherCopyRunning());
        EXPECT_EQ(childLooksAt(folder.path(), "/tmp"), SawAnother);
    }
    ::chmod(folder.path().c_str(), 0755);
}

} // namespace
