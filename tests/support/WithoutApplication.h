#pragma once

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>

namespace fixtures {

// Set in the environment, the test program makes no application object.
inline constexpr char kWithoutApplication[] = "QUILLO_TEST_WITHOUT_APPLICATION";

// Runs `body` in a fresh run of this test program that has no application object, and
// expects that run to exit with 0. The body ends the process itself (std::_Exit) with the code
// of its verdict, after writing what went wrong to standard error, which the failure shows.
inline void expectExitWithoutApplication(const std::function<void()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a new process, not a fork of this one
    qputenv(kWithoutApplication, "1");
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
    qunsetenv(kWithoutApplication);
}

}  // namespace fixtures
