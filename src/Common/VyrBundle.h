#pragma once

#include <QString>

// What the application says about itself: its name, identifier, version and build.
struct VyrBundle {
    QString name;        // "Quillo"
    QString identifier;  // the application id
    QString version;     // "1.2", "1.3b2"
    QString build;       // the build number

    // This build's values.
    static VyrBundle main();

    // "<identifier>@<version>+<build>".
    QString releaseID() const;
    // A beta build has a "b" in its version.
    bool isBeta() const;
};
