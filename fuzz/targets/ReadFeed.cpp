// An update feed as the updater reads it: its releases and the one offered to this version.
#include "FuzzTargets.h"
#include "Kit/Update/Appcast.h"
#include "Kit/Update/VersionComparator.h"

namespace fuzz {

// A feed must come out in one of two states: an error with no releases, or no error with at least
// one.
void readFeed(const QByteArray& data) {
    const Appcast::Result feed =
        Appcast::parse(data, QUrl(QStringLiteral("https://quillo.example/updater-macos")));
    if (feed.error != Appcast::Error::None) {
        require(feed.items.isEmpty(), "a feed with an error lists releases");
        return;
    }
    require(!feed.items.isEmpty(), "a feed without an error lists no release");
    for (const AppcastItem& item : feed.items) {
        require(VersionComparator::isValid(item.version), "a release without a valid version");
        const QString scheme = item.downloadURL.scheme();
        // QUrl gives the scheme in lower case, so an address written with HTTPS passes too.
        require(scheme == "http" || scheme == "https", "a release without a web address");
    }
    // No offer is accepted. An offer must compare strictly above 0.1.0, so one that compares equal
    // aborts.
    if (const std::optional<AppcastItem> best = Appcast::bestItem(feed.items, "0.1.0"))
        require(VersionComparator::compare(best->version, "0.1.0") > 0,
                "the release offered is not newer");
}

}  // namespace fuzz
