#include "platform/single_instance.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using zentrel::platform::SingleInstance;

TEST(SingleInstance, ASecondCopyInTheSameFolderSeesTheFirstUntilItEnds)
{
    const std::string name = "zentrel-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    zentrel::test::TempFolder one;
    zentrel::test::TempFolder two;
    std::filesystem::create_directory(one / "sub");
    {
        SingleInstance first(name, one.path());
        EXPECT_FALSE(first.anotherCopyRunning());
        // The same folder, however it is named.
        SingleInstance second(name, one / "sub" / "..");
        EXPECT_TRUE(second.anotherCopyRunning());
        // Another logging folder is no danger.
        SingleInstance elsewhere(name, two.path());
        EXPECT_FALSE(elsewhere.anotherCopyRunning());
    }
    SingleInstance again(name, one.path());
    EXPECT_FALSE(again.anotherCopyRunning());
}

} // namespace
