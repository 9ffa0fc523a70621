/*
 * Hands a file to other programs: to a mail tool, to an application the user picks, or to the
 * clipboard. Mail goes through runTool(), which finds and starts a helper program. Opening asks
 * the desktop portal first and uses runTool() when there is no portal or when it answers with an
 * error. Failures go to the caller's callback, which can therefore run before the call returns or
 * later from the event loop.
 */
#include "Common/Sharing/DocumentSharing.h"

#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"

#include <QClipboard>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kOpenURI = QStringLiteral("org.freedesktop.portal.OpenURI");

// True for a portal that is running and for one the bus can start on demand. The questions to the
// bus wait for their answers.
bool hasPortal(const QDBusConnection& bus) {
    if (!bus.isConnected() || !bus.interface()) return false;
    if (bus.interface()->isServiceRegistered(kPortal)) return true;
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kPortal);
}

}  // namespace

DocumentSharing::DocumentSharing(const QDBusConnection& bus) : bus_(bus) {}

// Reports a missing tool and a failed start with different reasons. Once the tool is running, its
// exit status is not seen. The callback is called without a check, so it must not be empty.
void DocumentSharing::runTool(const QString& tool, const QStringList& arguments,
                              const Problem& problem) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        VYR_LOG_WARNING(QStringLiteral("Cannot share: ") + tool +
                        QStringLiteral(" is not installed"));
        problem(lc(QStringLiteral("%1 is not installed.")).arg(tool));
        return;
    }
    // The tool hands the file on to the desktop's application and may wait for it: it runs
    // on its own.
    if (!QProcess::startDetached(program, arguments)) {
        VYR_LOG_WARNING(QStringLiteral("Cannot share: ") + tool +
                        QStringLiteral(" does not start"));
        problem(lc(QStringLiteral("%1 could not be started.")).arg(tool));
    }
}

void DocumentSharing::mailWithAttachment(const QString& path, const Problem& problem) const {
    // An absolute path: the argument cannot be taken for an option.
    runTool(QStringLiteral("xdg-email"),
            {QStringLiteral("--attach"), QFileInfo(path).absoluteFilePath()}, problem);
}

void DocumentSharing::openWithApplication(const QString& path, const Problem& problem) const {
    const QString file = QFileInfo(path).absoluteFilePath();
    if (!hasPortal(bus_)) {
        runTool(QStringLiteral("xdg-open"), {file}, problem);
        return;
    }
    // The portal receives an open descriptor and not a path. Close-on-exec keeps the descriptor
    // from leaking into programs started in the meantime.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem(lc(QStringLiteral("%1 could not be started.")).arg(QStringLiteral("xdg-open")));
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortal, kPortalPath, kOpenURI, QStringLiteral("OpenFile"));
    // "ask": the portal lets the user choose the application.
    call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(fd))
         << QVariantMap{{QStringLiteral("ask"), true}};
    ::close(fd);  // the descriptor above holds its own copy
    // The call does not wait for its answer. The watcher has no parent and deletes itself once the
    // answer is there, so it does not depend on this object's lifetime.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call));
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher,
        [file, problem](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            QDBusPendingReply<> reply = *w;
            // Without an error nothing is reported. An error is logged and xdg-open is tried; the
            // caller hears of it when that fails as well.
            if (!reply.isError()) return;
            VYR_LOG_WARNING(QStringLiteral("OpenURI portal: ") + reply.error().message());
            runTool(QStringLiteral("xdg-open"), {file}, problem);
        });
}

// Offers the same file in two formats on the clipboard. The path is made absolute first, since the
// program that pastes has a working directory of its own.
void DocumentSharing::copyFileToClipboard(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    auto* mime = new QMimeData;
    mime->setUrls({url});
    mime->setData(QStringLiteral("x-special/gnome-copied-files"),
                  QByteArrayLiteral("copy\n") + url.toEncoded());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}
