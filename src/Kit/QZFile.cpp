/*
 * Tells whether a local file is of a wanted kind, and provides a private temporary folder.
 * qzIsFile() detects the MIME type once and tries it on each identifier through conforms().
 * qzTempFolder() prefers a fixed name per user and otherwise remembers a random one for the life
 * of the process.
 */
#include "Kit/QZFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace {

bool isMailFile(const QFileInfo& info, const QMimeType& mime, bool emlx) {
    const QString suffix = info.suffix().toLower();
    if (emlx) return suffix == QLatin1String("emlx");
    return suffix == QLatin1String("eml") || mime.inherits(QStringLiteral("message/rfc822"));
}

// A .desktop entry of type Link, or an Internet shortcut (.url).
bool isUrlFile(const QFileInfo& info, const QMimeType& mime) {
    const QString suffix = info.suffix().toLower();
    const bool desktop = suffix == QLatin1String("desktop") ||
                         mime.inherits(QStringLiteral("application/x-desktop"));
    const bool shortcut = suffix == QLatin1String("url") ||
                          mime.inherits(QStringLiteral("application/x-mswinurl"));
    if (!desktop && !shortcut) return false;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Only the first 64 KiB are searched, which bounds the cost for a huge file; a key further on
    // is not seen.
    const QByteArray head = file.read(64 * 1024);
    if (shortcut) return head.contains("[InternetShortcut]") && head.contains("URL=");
    for (const QByteArray& line : head.split('\n'))
        if (line.trimmed() == "Type=Link") return true;
    return false;
}

bool conforms(const QFileInfo& info, const QMimeType& mime, const QString& type) {
    if (type == QLatin1String(QZType::Image))
        return mime.name().startsWith(QLatin1String("image/"));
    if (type == QLatin1String(QZType::PDF)) return mime.inherits(QStringLiteral("application/pdf"));
    if (type == QLatin1String(QZType::URL)) return isUrlFile(info, mime);
    if (type == QLatin1String(QZType::MailEmail)) return isMailFile(info, mime, false);
    if (type == QLatin1String(QZType::MailEmlx)) return isMailFile(info, mime, true);
    // Any other identifier is taken as a MIME name. inherits() also accepts parent types, so
    // "text/plain" matches a C source file.
    return mime.inherits(type);
}

// Whether `path` is a real directory (no symlink) of this user that nobody else can enter.
bool isPrivateFolder(const QByteArray& path) {
    struct stat st {};
    // lstat() looks at the link itself, so a symlink fails the directory test below; stat() would
    // follow it.
    if (::lstat(path.constData(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    // The owner is checked before this, so only our own folder is changed. Mode 0755 leaves 055
    // under the mask and is tightened to 0700.
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) return false;
    return true;
}

}  // namespace

bool QZFile::qzIsFile(const QUrl& url, const QStringList& typeIdentifiers) {
    if (!url.isLocalFile()) return false;
    const QFileInfo info(url.toLocalFile());
    if (!info.isFile()) return false;
    const QMimeDatabase database;
    const QMimeType mime = database.mimeTypeForFile(info);
    for (const QString& type : typeIdentifiers)
        if (conforms(info, mime, type)) return true;
    return false;
}

std::optional<QUrl> QZFile::qzTempFolder() {
    static std::mutex mutex;
    static QString fallback;
    std::lock_guard lock(mutex);

    const QString path =
        QDir::tempPath() + QStringLiteral("/quillo-") + QString::number(::getuid());
    const QByteArray native = QFile::encodeName(path);
    ::mkdir(native.constData(), 0700);
    // The result of mkdir is not needed: the folder usually exists from an earlier call, and this
    // check decides about whatever is at the path.
    if (isPrivateFolder(native)) return QUrl::fromLocalFile(path);

    // The usual name cannot be made, or is taken by something we cannot trust: a folder of our
    // own instead.
    if (fallback.isEmpty() || !isPrivateFolder(QFile::encodeName(fallback))) {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/quillo-XXXXXX"));
        // mkdtemp creates the folder with mode 0700 and writes the chosen name over the X's, so
        // the path is read back from `pattern`. On failure `fallback` stays empty and the next
        // call that needs it tries again.
        fallback = ::mkdtemp(pattern.data()) ? QFile::decodeName(pattern) : QString();
    }
    if (fallback.isEmpty()) return std::nullopt;
    return QUrl::fromLocalFile(fallback);
}

void QZFile::qzRemoveFile(const QUrl& url) {
    if (url.isLocalFile()) QFile::remove(url.toLocalFile());
}
