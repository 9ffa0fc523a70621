#pragma once

#include <QString>

// Identifiers of this build and of new things.
class Vyr {
public:
    // "<application id>@<version>+<build>", from the values the build sets.
    static QString appReleaseID();
    // A new random identifier of 12 lower-case letters and digits (about 62 bits).
    static QString uidShort();
};
