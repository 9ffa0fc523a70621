#pragma once

#include <QString>

// The kit's assertion: a failed condition writes a warning line with the expression, the place
// and the call stack, and execution goes on.
class VyrAssert {
public:
    static constexpr const char* defaultMessage =
        "An important assertion did fail. Please send this error.";

    // The warning line of a failed assertion (an empty message gives the default one).
    static void fail(const QString& message, const char* expression, const char* file,
                     unsigned line, const char* function);
    // The symbols of the current call stack, one frame a line.
    static QString callStackSymbols();
};

// Assertions name their condition as "!!(<condition>)".
#define VYR_ASSERT_MSG(condition, message)                                                   \
    do {                                                                                     \
        if (!(condition))                                                                    \
            VyrAssert::fail((message), "!!(" #condition ")", __FILE__, __LINE__, __func__); \
    } while (false)
#define VYR_ASSERT(condition) VYR_ASSERT_MSG(condition, QString())
