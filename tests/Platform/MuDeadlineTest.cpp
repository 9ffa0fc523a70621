/*
 * Checks after a 300 ms sleep that a 0.05-second deadline has expired and a 30-second one has not,
 * and that a deadline destroyed early leaves its flag at zero.
 */
#include "Platform/MuDeadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(MuDeadline, SetsTheAbortFlagOnlyOnceTheTimeIsUp) {
    int soon = 0, late = 0;
    {
        Platform::MuDeadline shortOne(&soon, 0.05);
        Platform::MuDeadline longOne(&late, 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(shortOne.expired());
        EXPECT_FALSE(longOne.expired());
    }
    // Gone deadlines are no longer watched.
    int after = 0;
    { Platform::MuDeadline again(&after, 30); }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(after, 0);
}
