/*
 * Tests that a lock file has one holder at a time, is free again once its holder is destroyed, and
 * counts as not held when its folder does not exist.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/SingleInstanceLock.h"

TEST(SingleInstanceLock, OnlyOneHolderAtATime) {
    char dir[] = "/tmp/tockwell-lock-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/lock";
    {
        SingleInstanceLock first(path);
        ASSERT_TRUE(first.Held());
        // Refused even within one process, so the lock belongs to the object and not to the
        // process.
        SingleInstanceLock second(path);
        EXPECT_FALSE(second.Held());
    }
    SingleInstanceLock after(path);  // released with its holder
    EXPECT_TRUE(after.Held());
}

TEST(SingleInstanceLock, UnwritablePlaceIsNotHeld) {
    SingleInstanceLock lock("/nonexistent-dir/tockwell.lock");
    EXPECT_FALSE(lock.Held());
}
