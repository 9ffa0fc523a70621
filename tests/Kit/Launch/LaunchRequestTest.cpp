/*
 * Checks how LaunchRequest::fromArguments turns command-line arguments and a working folder into a
 * list of URLs and a few flags. One long argument list mixes paths, addresses and options, and its
 * result is compared as a whole, so order counts as well as content. Two short calls then cover an
 * empty command line and a lone option.
 */
#include "Kit/Launch/LaunchRequest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LaunchRequest, ArgumentsBecomeFilesAddressesAndTheImport) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // It has to exist on disk before the arguments are read; none of the other files named below
    // are created by the test.
    QFile odd(dir.filePath("a:b.pdf"));  // a file whose name looks like an address
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
    odd.close();
    const LaunchRequest request = LaunchRequest::fromArguments(
        {"scan.pdf", "../up/photo.jpg", "/abs/mail.eml", "https://example.org/a?b=c", "quillo://support?threadId=42",
         "file:///tmp/x.pdf", "file:rel/x.pdf", "https://exa mple.org", ":notes.pdf", "a:b.pdf", "--import-clipboard", "--",
         "--import-clipboard"},
        dir.path());
    // The URLs keep the order of the arguments. The first "--import-clipboard" sets the flag and
    // adds no URL; the one after "--" is taken as a file name.
    const QList<QUrl> expected{QUrl::fromLocalFile(dir.filePath("scan.pdf")),
                               QUrl::fromLocalFile(QDir::cleanPath(dir.path() + "/../up/photo.jpg")),
                               QUrl::fromLocalFile("/abs/mail.eml"),
                               QUrl("https://example.org/a?b=c"),
                               QUrl("quillo://support?threadId=42"),
                               QUrl("file:///tmp/x.pdf"),
                               // a file URL by a relative path, and text that only looks like an address
                               QUrl::fromLocalFile(dir.filePath("rel/x.pdf")),
                               QUrl::fromLocalFile(dir.filePath("https:/exa mple.org")),
                               QUrl::fromLocalFile(dir.path() + "/:notes.pdf"),  // no resource of Qt's
                               QUrl::fromLocalFile(dir.filePath("a:b.pdf")),
                               QUrl::fromLocalFile(dir.filePath("--import-clipboard"))};
    EXPECT_EQ(request.urls, expected);
    EXPECT_TRUE(request.importClipboard);
    EXPECT_FALSE(request.newDocument);
    EXPECT_FALSE(request.isReopen());
    // No arguments at all make a reopen.
    EXPECT_TRUE(LaunchRequest::fromArguments({}, dir.path()).isReopen());
    const LaunchRequest newDocument = LaunchRequest::fromArguments({"--new-document"}, dir.path());
    EXPECT_TRUE(newDocument.newDocument);
    EXPECT_TRUE(newDocument.urls.isEmpty());
    EXPECT_FALSE(newDocument.isReopen()) << "a new document, not the last one brought forward";
}

}  // namespace
