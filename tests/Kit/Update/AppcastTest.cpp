/*
 * Feeds small RSS texts to Appcast::parse and checks the items or the error that come back, then
 * lets Appcast::bestItem choose among items. Parsing drops unusable items one by one and reports
 * an error when none is left. The choice that follows depends on the version order and the running
 * build.
 */
#include "Kit/Update/Appcast.h"

#include <gtest/gtest.h>

namespace {

// Wraps the items in a channel that declares the sparkle prefix. The items go in unescaped, so a
// case can pass broken XML on purpose.
QByteArray feed(const QByteArray& items) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Quillo</title>" + items + "</channel></rss>";
}

// The address the feed was loaded from, against which relative links in the items are resolved.
// Its last path segment is dropped first: "notes/1.10.html" ends up below /updates/, while
// "../files/" climbs to /files/.
const QUrl kFeed(QStringLiteral("https://example.org/updates/updater-macos"));

TEST(AppcastTest, ReadsTheFieldsOfAnItem) {
    const Appcast::Result result = Appcast::parse(feed(
        "<item><title>Quillo 1.10</title>"
        "<description><![CDATA[<h2>New</h2><p>Faster.</p>]]></description>"
        "<sparkle:version>110</sparkle:version>"
        "<sparkle:shortVersionString>1.10</sparkle:shortVersionString>"
        "<sparkle:releaseNotesLink>notes/1.10.html</sparkle:releaseNotesLink>"
        "<sparkle:minimumSystemVersion>10.15</sparkle:minimumSystemVersion>"
        "<enclosure url=\"../files/Quillo-1.10.tar.xz\" length=\"123456\" type=\"application/octet-stream\"/>"
        "</item>"), kFeed);
    ASSERT_EQ(result.error, Appcast::Error::None);
    ASSERT_EQ(result.items.size(), 1);
    const AppcastItem& item = result.items.front();
    EXPECT_EQ(item.title, "Quillo 1.10");
    EXPECT_EQ(item.version, "110");
    EXPECT_EQ(item.displayVersion, "1.10");
    EXPECT_EQ(item.contentLength, 123456);
    // The notes arrive as HTML with the CDATA wrapper gone and the tags inside it untouched.
    EXPECT_EQ(item.notes, "<h2>New</h2><p>Faster.</p>");
    EXPECT_EQ(item.downloadURL, QUrl("https://example.org/files/Quillo-1.10.tar.xz"));
    EXPECT_EQ(item.releaseNotesURL, QUrl("https://example.org/updates/notes/1.10.html"));
    EXPECT_EQ(item.minimumSystemVersion, "10.15");
}

TEST(AppcastTest, TakesVersionsFromTheEnclosureAndFallsBackToTheBuild) {
    const Appcast::Result result = Appcast::parse(feed(
        "<item><enclosure url=\"https://example.org/a.tar.xz\" sparkle:version=\"7\" "
        "sparkle:shortVersionString=\"0.7\"/></item>"
        "<item><link>https://example.org/download</link><sparkle:version>8</sparkle:version></item>"),
        kFeed);
    // The first item carries both versions as attributes of its enclosure. The second has no
    // enclosure, so its link becomes the download address, and no short version, so the build "8"
    // is also the one displayed.
    ASSERT_EQ(result.items.size(), 2);
    EXPECT_EQ(result.items[0].version, "7");
    EXPECT_EQ(result.items[0].displayVersion, "0.7");
    EXPECT_EQ(result.items[1].displayVersion, "8");
    EXPECT_EQ(result.items[1].downloadURL, QUrl("https://example.org/download"));
}

TEST(AppcastTest, LeavesOutItemsThatCannotBeOffered) {
    const Appcast::Result result = Appcast::parse(feed(
        "<item><sparkle:version>not a version</sparkle:version><link>https://example.org/x</link></item>"
        "<item><sparkle:version>9</sparkle:version><enclosure url=\"file:///usr/bin/true\"/></item>"
        "<item><sparkle:version>5</sparkle:version><enclosure url=\"https://example.org/5\"/></item>"),
        kFeed);
    // Two of the three items are rejected, one for its version and one for its file: address. That
    // is no error as long as one usable item remains; the same faults in a feed's sole item give
    // the errors in the table below.
    ASSERT_EQ(result.error, Appcast::Error::None);
    ASSERT_EQ(result.items.size(), 1);
    EXPECT_EQ(result.items.front().version, "5");
}

// The name becomes the suffix of the generated test's name, so it has to be unique in the table
// and made of letters, digits or underscores.
struct BadFeed {
    const char* name;
    QByteArray data;
    Appcast::Error error;
};

class AppcastBadFeedTest : public ::testing::TestWithParam<BadFeed> {};

TEST_P(AppcastBadFeedTest, SaysWhatIsWrong) {
    EXPECT_EQ(Appcast::parse(GetParam().data, kFeed).error, GetParam().error);
}

// The first five cases fail as XML or as a feed, among them a prefix used without its xmlns
// declaration. The others are well-formed feeds with no usable item, and there the error gives the
// reason the single item was turned down. An absent version and a malformed one count as the same
// error.
INSTANTIATE_TEST_SUITE_P(
    Table, AppcastBadFeedTest,
    ::testing::Values(
        BadFeed{"NotXml", "Hello, this is no feed.", Appcast::Error::NotAFeed},
        BadFeed{"Empty", "", Appcast::Error::NotAFeed},
        BadFeed{"HtmlPage", "<html><body><p>Moved</p></body></html>", Appcast::Error::NotAFeed},
        BadFeed{"BrokenXml", feed("<item><sparkle:version>2</item>"), Appcast::Error::NotAFeed},
        BadFeed{"UndeclaredPrefix", "<rss><channel><item><sparkle:version>2</sparkle:version></item></channel></rss>",
                Appcast::Error::NotAFeed},
        BadFeed{"NoItems", feed(""), Appcast::Error::NoItems},
        BadFeed{"BadVersion", feed("<item><sparkle:version>latest!</sparkle:version>"
                                   "<enclosure url=\"https://example.org/a\"/></item>"),
                Appcast::Error::InvalidVersion},
        BadFeed{"NoVersion", feed("<item><enclosure url=\"https://example.org/a\"/></item>"),
                Appcast::Error::InvalidVersion},
        BadFeed{"NoWebAddress", feed("<item><sparkle:version>3</sparkle:version>"
                                     "<enclosure url=\"file:///tmp/run.sh\"/></item>"),
                Appcast::Error::NoWebAddress}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppcastTest, BestItemIsTheNewestAboveTheRunningBuild) {
    // Only the version is filled in, since the choice is expected to rest on it alone.
    auto item = [](const char* version) {
        AppcastItem i;
        i.version = QString::fromLatin1(version);
        return i;
    };
    // In ascending order these are 1.2, 1.9, 1.10, 2.0b1. The list is unsorted, so taking the
    // first or the last entry would give a wrong answer.
    const QList<AppcastItem> items{item("1.9"), item("1.10"), item("2.0b1"), item("1.2")};
    EXPECT_EQ(Appcast::bestItem(items, "1.2")->version, "2.0b1");
    EXPECT_EQ(Appcast::bestItem(items, "2.0b1"), std::nullopt);
    // The pre-release 2.0b1 sorts below 2.0, so a running 2.0 is not offered a step back. An equal
    // version, as in the check before, is no update either.
    EXPECT_EQ(Appcast::bestItem(items, "2.0"), std::nullopt);
    EXPECT_EQ(Appcast::bestItem({item("1.9"), item("1.10")}, "1.9")->version, "1.10");
}

TEST(AppcastTest, MinimumSystemVersionDoesNotKeepAnItemBack) {
    const Appcast::Result result = Appcast::parse(feed(
        "<item><sparkle:version>4</sparkle:version><sparkle:minimumSystemVersion>99.0"
        "</sparkle:minimumSystemVersion><enclosure url=\"https://example.org/4\"/></item>"), kFeed);
    // The item survives parsing and is chosen although it asks for system 99.0: the field is read,
    // but neither step filters by it.
    ASSERT_EQ(result.items.size(), 1);
    EXPECT_EQ(Appcast::bestItem(result.items, "3")->version, "4");
}

}  // namespace
