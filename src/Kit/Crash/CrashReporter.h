#pragma once

#include "Kit/Crash/CrashEvent.h"
#include "Kit/Crash/CrashLevel.h"
#include "Kit/Crash/CrashStore.h"

#include <QString>
#include <QVariantMap>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class CrashTransport;
class QThread;

// The crash reporter: a client of the Sentry protocol. It keeps the last breadcrumbs and the
// user, and turns captured messages and exceptions into events. Each event goes through the
// before-send filter on the reporter's worker thread (the filter may ask the user and take its
// time); an event the filter keeps is written to the store first and then sent with a time
// limit, and leaves the store once the service took it (or refused it for good). Events that
// could not be sent, and the crash report that the fatal-signal handler left, go out at the
// next start; the crash report through the filter, like any new event. Nothing is sent that the
// filter did not keep, and without a valid client address nothing is sent at all.
//
// All operations are safe from any thread.
class CrashReporter : public std::enable_shared_from_this<CrashReporter> {
public:
    using BeforeSend = std::function<std::optional<CrashEvent>(CrashEvent)>;

    struct Options {
        QString dsn;
        QString release;
        QString environment;
        bool debug = false;                      // the reporter's own lines on stderr
        bool enableAutoSessionTracking = false;  // a session at each start and end
        BeforeSend beforeSend;                   // none: every event is sent
        QString storeDirectory = CrashStore::defaultDirectory();
        int sendTimeoutMs = 15000;
        bool installSignalHandlers = true;
        int maxBreadcrumbs = 100;
        // Where envelopes go; HTTP(S) unless a tool passes another.
        std::function<std::unique_ptr<CrashTransport>()> makeTransport;
    };

    static constexpr const char* clientName = "quillo.crash/" QUILLO_VERSION;

    // Starts the reporter and makes it the process's current one. Whether the previous run
    // crashed is known when this returns; what waits in the store is queued once the main
    // queue runs, so the user set right after start is in those events too.
    static std::shared_ptr<CrashReporter> start(Options options);
    // The reporter started last and not closed yet; none before.
    static std::shared_ptr<CrashReporter> current();

    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    bool isEnabled() const { return enabled_; }
    const Options& options() const { return options_; }

    void setUser(const QString& userId);
    QString userId() const;
    bool crashedLastRun() const { return crashedLastRun_; }

    void addBreadcrumb(CrashLevel level, const QString& category, const QVariantMap& data);
    std::vector<CrashBreadcrumb> breadcrumbs() const;

    // Answer the event's identifier; an empty text when nothing is captured (disabled, closed).
    QString captureMessage(CrashLevel level, const QString& message);
    QString captureException(const QString& type, const QString& value);

    // Ends the process by a fatal signal, as a crash would.
    [[noreturn]] static void crash();

    // Waits until every queued event was filtered and sent or kept; on the main thread it
    // serves the main queue meanwhile (the filter may ask there). False on time-out.
    bool waitUntilIdle(int timeoutMs);
    // Lets the queued work finish within the time, then stops the worker and the signal
    // handler. Later captures are ignored.
    void close(int timeoutMs);

private:
    struct Job {
        enum class Kind { Event, Pending, Crash, Session } kind = Kind::Event;
        CrashEvent event;
        QString path;
        QByteArray payload;
    };

    explicit CrashReporter(Options options);
    void enqueue(Job job);
    void queueStored();
    void run();
    void process(Job& job, CrashTransport& transport);
    void filterStoreAndSend(CrashEvent event, CrashTransport& transport);
    void send(const QString& eventId, const QByteArray& payload, const QString& storedPath,
              CrashTransport& transport);
    void sendSession(bool initial, const QString& status, CrashTransport& transport);
    CrashEvent newEvent(CrashLevel level) const;
    void applyScope(CrashEvent& event) const;
    void debug(const QString& line) const;

    const Options options_;
    bool enabled_ = false;
    bool crashedLastRun_ = false;
    QString endpoint_;
    QByteArray authHeader_;
    CrashStore store_;
    QString sessionId_;
    QString startedAt_;

    mutable std::mutex scopeMutex_;
    QString userId_;
    std::deque<CrashBreadcrumb> breadcrumbs_;

    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<Job> queue_;
    int busy_ = 0;  // jobs queued or running, and the first queueing of the store
    bool stop_ = false;
    bool closed_ = false;
    QThread* thread_ = nullptr;
};
