#include "platform/single_instance.h"

#include <gtest/gtest.h>

namespace {

TEST(SingleInstance, SecondCopySeesTheFirstUntilItEnds)
{
    const std::string name = "zentrel-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    {
        zentrel::platform::SingleInstance first(name);
        EXPECT_FALSE(first.anotherCopyRunning());
        zentrel::platform::SingleInstance second(name);
        EXPECT_TRUE(second.anotherCopyRunning());
    }
    zentrel::platform::SingleInstance again(name);
    EXPECT_FALSE(again.anotherCopyRunning());
}

} // namespace
