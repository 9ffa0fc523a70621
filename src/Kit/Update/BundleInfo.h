#pragma once

#include <QString>

#include <optional>

// What an application tells about itself: its identifier, the version people see and the build
// it is compared by. A value can be missing.
struct BundleInfo {
    std::optional<QString> identifier;
    std::optional<QString> shortVersion;
    std::optional<QString> version;

    // The running application, as the build configured it.
    static BundleInfo main();
};
