#pragma once

#include <QString>

namespace Platform {

// Random (version 4) UUIDs in their canonical text form: 36 characters, upper-case hexadecimal
// digits in groups of 8-4-4-4-12 joined by hyphens.
class Uuid {
public:
    static QString newString();
    // True for text of exactly that form.
    static bool isCanonical(const QString& text);
};

}  // namespace Platform
