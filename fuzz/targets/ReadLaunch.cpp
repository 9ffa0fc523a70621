// The arguments of a launch as quillo reads them: its command line (NUL-separated, as the
// system hands them over), the addresses a second launch hands to the running one over the
// session bus, and the support links among them.
#include <QDir>

#include "FuzzTargets.h"
#include "Kit/Launch/LaunchRequest.h"
#include "Kit/Support/SupportLink.h"

namespace fuzz {

namespace {

// No file of the machine can be named relative to it, so the run does not depend on them.
const QString kWorkingDirectory = QStringLiteral("/nonexistent-quillo-fuzz/work");

void requireSound(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        require(url.isValid() && !url.scheme().isEmpty(), "an address that is no address");
        if (url.isLocalFile()) {
            const QString path = url.toLocalFile();
            require(QDir::isAbsolutePath(path), "a file by a relative path");
        }
        if (SupportLink::threadId(url))
            require(url.host() == QLatin1String("support"), "a support thread of another link");
    }
}

}  // namespace

void readLaunch(const QByteArray& data) {
    QStringList arguments;
    for (const QByteArray& part : data.split('\0')) arguments << QString::fromLocal8Bit(part);

    const LaunchRequest request = LaunchRequest::fromArguments(arguments, kWorkingDirectory);
    requireSound(request.urls);
    // A second launch hands its files and addresses to the running instance: all of them
    // arrive, each the same address (compared as sent: QUrl keeps a fragment's "#" apart from
    // its encoded "%23").
    const QStringList sent = request.urlsForBus();
    require(LaunchRequest{LaunchRequest::urlsFromBus(sent), false}.urlsForBus() == sent,
            "a launch's addresses change on their way to the running instance");

    // Any program on the session bus may call Open with any texts.
    const LaunchRequest opened{LaunchRequest::urlsFromBus(arguments), false};
    requireSound(opened.urls);
    require(LaunchRequest{LaunchRequest::urlsFromBus(opened.urlsForBus()), false}.urlsForBus() ==
                opened.urlsForBus(),
            "addresses taken from the bus change when handed over again");
}

}  // namespace fuzz
