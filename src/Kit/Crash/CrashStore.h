#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The folder where crash reports wait: events that the user agreed to send and that could not
// be sent yet ("<event id>.event.json"), and the reports that the fatal-signal handler wrote at
// a crash ("<id>.crash"). Private to the user: reports hold log lines.
class CrashStore {
public:
    // At most this many events wait; older ones give way to newer ones.
    static constexpr int maxPendingEvents = 30;

    explicit CrashStore(QString directory);
    // $XDG_STATE_HOME/Quillo/CrashReports (the log's folder).
    static QString defaultDirectory();

    QString directory() const { return directory_; }
    bool ensureDirectory() const;

    // Written whole or not at all.
    bool storeEvent(const QString& eventId, const QByteArray& payload) const;
    QString eventPath(const QString& eventId) const;
    // Oldest first.
    QStringList pendingEvents() const;
    QStringList crashReports() const;

    static std::optional<QByteArray> read(const QString& path);
    static void remove(const QString& path);

private:
    QStringList filesEndingWith(const QString& suffix) const;

    QString directory_;
};
