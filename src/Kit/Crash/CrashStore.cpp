/*
 * Keeps unsent events and crash reports as files in one folder, told apart by their suffix. The
 * folder itself is the only record: each listing reads it afresh, and storing an event makes the
 * folder if needed, writes the file and then deletes the oldest events beyond the limit.
 */
#include "Kit/Crash/CrashStore.h"

#include "Kit/VyrLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

constexpr const char* kEventSuffix = ".event.json";
// Must match CrashSignalHandler::reportSuffix, or the reports written there are not listed here.
constexpr const char* kCrashSuffix = ".crash";

}  // namespace

CrashStore::CrashStore(QString directory) : directory_(std::move(directory)) {}

QString CrashStore::defaultDirectory() {
    return VyrLog::defaultLogDirectory() + QStringLiteral("/CrashReports");
}

bool CrashStore::ensureDirectory() const {
    // A folder that already exists keeps its permissions; only one made here is set to 0700.
    if (QDir(directory_).exists()) return true;
    if (!QDir().mkpath(directory_)) return false;
    ::chmod(QFile::encodeName(directory_).constData(), 0700);
    return true;
}

QString CrashStore::eventPath(const QString& eventId) const {
    return directory_ + u'/' + eventId + QLatin1String(kEventSuffix);
}

bool CrashStore::storeEvent(const QString& eventId, const QByteArray& payload) const {
    if (!ensureDirectory()) return false;
    // QSaveFile writes to a temporary file and renames it in commit(), so a failed write leaves no
    // partial event. Permissions are narrowed before the payload goes in.
    QSaveFile file(eventPath(eventId));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(payload) != payload.size() || !file.commit()) return false;

    const QStringList pending = pendingEvents();
    // The list runs from oldest to newest: with 32 events and a limit of 30, indexes 0 and 1 are
    // removed.
    for (qsizetype i = 0; i + maxPendingEvents < pending.size(); ++i) remove(pending[i]);
    return true;
}

QStringList CrashStore::filesEndingWith(const QString& suffix) const {
    QDir dir(directory_);
    const QFileInfoList files =
        dir.entryInfoList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Time | QDir::Reversed);
    QStringList paths;
    for (const QFileInfo& info : files) paths << info.absoluteFilePath();
    return paths;
}

QStringList CrashStore::pendingEvents() const {
    return filesEndingWith(QLatin1String(kEventSuffix));
}

QStringList CrashStore::crashReports() const {
    return filesEndingWith(QLatin1String(kCrashSuffix));
}

// An empty file gives an empty array; nullopt means that it could not be opened.
std::optional<QByteArray> CrashStore::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

void CrashStore::remove(const QString& path) {
    QFile::remove(path);
}
