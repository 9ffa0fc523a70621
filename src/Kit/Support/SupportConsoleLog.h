#pragma once

#include <QByteArray>
#include <QString>

// The application's console: the Qt messages (debug, warning, critical) of this run, kept in
// memory so that a support request can carry them as "console.log". They are still written
// where they went before.
class SupportConsoleLog {
public:
    static constexpr const char* fileName = "console.log";
    static constexpr int maxLines = 2000;

    // Once per process; later calls change nothing.
    static void install();
    static QByteArray text();
};
