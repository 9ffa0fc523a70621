/*
 * Collects events from callers on different threads and hands them as jobs to one worker thread,
 * which filters, stores and sends them. Captures, stored files and session updates share one
 * queue, and process picks the path for each kind. scopeMutex_ guards the user and breadcrumbs,
 * queueMutex_ the queue with its counters and flags, and currentMutex the process-wide pointer.
 * The count busy_ ties the parts together: it rises with each queued job and falls once the job is
 * done, which is what waitUntilIdle and close wait for.
 */
#include "Kit/Crash/CrashReporter.h"

#include "Kit/Crash/CrashDsn.h"
#include "Kit/Crash/CrashHttpTransport.h"
#include "Kit/Crash/CrashReport.h"
#include "Kit/Crash/CrashSignalHandler.h"
#include "Kit/SystemInfo.h"
#include "Platform/MainQueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

#include <csignal>
#include <cstdio>

namespace {

std::mutex currentMutex;
// Weak, so that being the current reporter does not keep one alive.
std::weak_ptr<CrashReporter> currentReporter;

QJsonObject systemContexts() {
    return QJsonObject{
        {"os", QJsonObject{{"type", "os"},
                           {"name", QSysInfo::productType()},
                           {"version", QSysInfo::productVersion()},
                           {"kernel_version", SystemInfo::kernelVersion()},
                           {"raw_description", SystemInfo::operatingSystemVersion()}}},
        {"device", QJsonObject{{"type", "device"},
                               {"arch", SystemInfo::machine()},
                               {"memory_size", double(SystemInfo::physicalMemoryBytes())},
                               {"processor_count", SystemInfo::processorCount()}}}};
}

QString nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// One envelope of one item: a header line, the item's header line, the item.
QByteArray envelope(const QJsonObject& header, const QString& type, const QByteArray& item) {
    // The length counts the item's bytes without the newline added after it, so an item of "{}"
    // has length 2.
    const QJsonObject itemHeader{{"type", type}, {"length", double(item.size())}};
    return QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n' +
           QJsonDocument(itemHeader).toJson(QJsonDocument::Compact) + '\n' + item + '\n';
}

}  // namespace

std::shared_ptr<CrashReporter> CrashReporter::start(Options options) {
    std::shared_ptr<CrashReporter> reporter(new CrashReporter(std::move(options)));
    {
        std::lock_guard lock(currentMutex);
        currentReporter = reporter;
    }
    // A disabled reporter is still the current one. With closed_ set it takes no jobs, and close
    // returns at once; no thread or signal handler exists to stop.
    if (!reporter->enabled_) {
        reporter->debug(QStringLiteral("No valid client address: crash reporting is off"));
        reporter->closed_ = true;
        return reporter;
    }
    reporter->store_.ensureDirectory();
    // Must be read before the worker starts, because processing a crash report removes its file.
    reporter->crashedLastRun_ = !reporter->store_.crashReports().isEmpty();
    if (reporter->options_.installSignalHandlers)
        CrashSignalHandler::install(reporter->store_.directory(), reporter->options_.release,
                                    reporter->options_.environment);

    {
        std::lock_guard lock(reporter->queueMutex_);
        // Without this count, waitUntilIdle called right after start could report idle before the
        // main queue has run queueStored.
        ++reporter->busy_;  // until the store's contents are queued
    }
    // The captured pointer keeps the reporter alive while run is active, so letting go of the
    // caller's pointer does not end the worker; close does.
    reporter->thread_ = QThread::create([self = reporter] { self->run(); });
    reporter->thread_->setObjectName(QStringLiteral("CrashReporter"));
    QObject::connect(reporter->thread_, &QThread::finished, reporter->thread_, &QObject::deleteLater);
    reporter->thread_->start();

    std::weak_ptr<CrashReporter> weak = reporter;
    Platform::MainQueue::async([weak] {
        if (auto self = weak.lock()) self->queueStored();
    });
    reporter->debug(QStringLiteral("Started, reports go to %1").arg(reporter->endpoint_));
    return reporter;
}

std::shared_ptr<CrashReporter> CrashReporter::current() {
    std::lock_guard lock(currentMutex);
    return currentReporter.lock();
}

CrashReporter::CrashReporter(Options options)
    : options_(std::move(options)), store_(options_.storeDirectory) {
    // An address that does not parse leaves enabled_ false, and with it the capture methods do
    // nothing.
    if (const auto dsn = CrashDsn::parse(options_.dsn)) {
        enabled_ = true;
        endpoint_ = dsn->envelopeUrl().toString();
        authHeader_ = dsn->authHeader(QString::fromLatin1(clientName));
    }
    // Set once per reporter, so the first and last session updates carry the same identifier and
    // start time.
    sessionId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    startedAt_ = nowText();
}

CrashReporter::~CrashReporter() = default;

// Takes no lock: options_ is const after construction.
void CrashReporter::debug(const QString& line) const {
    if (options_.debug) std::fprintf(stderr, "[crash reporter] %s\n", line.toLocal8Bit().constData());
}

void CrashReporter::setUser(const QString& userId) {
    std::lock_guard lock(scopeMutex_);
    userId_ = userId;
}

QString CrashReporter::userId() const {
    std::lock_guard lock(scopeMutex_);
    return userId_;
}

void CrashReporter::addBreadcrumb(CrashLevel level, const QString& category,
                                  const QVariantMap& data) {
    if (!enabled_) return;
    std::lock_guard lock(scopeMutex_);
    // The oldest entries go first once the limit is passed: with a limit of 2, adding a, b and c
    // leaves b and c.
    breadcrumbs_.push_back({QDateTime::currentDateTimeUtc(), level, category, data});
    while (int(breadcrumbs_.size()) > options_.maxBreadcrumbs) breadcrumbs_.pop_front();
}

std::vector<CrashBreadcrumb> CrashReporter::breadcrumbs() const {
    std::lock_guard lock(scopeMutex_);
    return {breadcrumbs_.begin(), breadcrumbs_.end()};
}

// Fills only what is empty, so an event from a crash report keeps the release and environment of
// the run that crashed, while its user and contexts come from the present run. Breadcrumbs are
// left alone, since those held now do not belong to the earlier run.
void CrashReporter::applyScope(CrashEvent& event) const {
    if (event.release.isEmpty()) event.release = options_.release;
    if (event.environment.isEmpty()) event.environment = options_.environment;
    if (event.contexts.isEmpty()) event.contexts = systemContexts();
    std::lock_guard lock(scopeMutex_);
    if (event.userId.isEmpty()) event.userId = userId_;
}

CrashEvent CrashReporter::newEvent(CrashLevel level) const {
    CrashEvent event;
    event.eventId = CrashEvent::newEventId();
    event.timestamp = QDateTime::currentDateTimeUtc();
    event.level = level;
    // breadcrumbs releases scopeMutex_ before applyScope takes it again; holding it across both
    // calls would deadlock, as the mutex is not recursive.
    event.breadcrumbs = breadcrumbs();
    applyScope(event);
    return event;
}

QString CrashReporter::captureMessage(CrashLevel level, const QString& message) {
    if (!enabled_) return {};
    CrashEvent event = newEvent(level);
    event.message = message;
    // Copied first, because the event is moved into the job on the next line.
    const QString id = event.eventId;
    enqueue({Job::Kind::Event, std::move(event), {}, {}});
    return id;
}

QString CrashReporter::captureException(const QString& type, const QString& value) {
    if (!enabled_) return {};
    CrashEvent event = newEvent(CrashLevel::Error);
    // The frame list is empty, so the JSON has no stack trace.
    event.exception = CrashException{type, value, QStringLiteral("exception"), false, {}};
    const QString id = event.eventId;
    enqueue({Job::Kind::Event, std::move(event), {}, {}});
    return id;
}

void CrashReporter::crash() {
    std::raise(SIGSEGV);
    // Reached if the signal is ignored or its handler returns; the function must not return.
    std::abort();
}

// The job and its count change under one lock, so a waiter cannot see one without the other. After
// closing, jobs are dropped silently.
void CrashReporter::enqueue(Job job) {
    {
        std::lock_guard lock(queueMutex_);
        if (closed_) return;
        queue_.push_back(std::move(job));
        ++busy_;
    }
    queueChanged_.notify_all();
}

void CrashReporter::queueStored() {
    for (const QString& path : store_.crashReports()) {
        // The report of this run's own handler cannot be among them: it is written at death.
        enqueue({Job::Kind::Crash, {}, path, {}});
    }
    for (const QString& path : store_.pendingEvents()) enqueue({Job::Kind::Pending, {}, path, {}});
    if (options_.enableAutoSessionTracking) enqueue({Job::Kind::Session, {}, {}, "init"});
    {
        std::lock_guard lock(queueMutex_);
        // Gives back the count taken in start. It comes last, so busy_ cannot touch zero while
        // stored files are still being queued.
        --busy_;
    }
    queueChanged_.notify_all();
}

void CrashReporter::run() {
    // Made on the worker because the default transport's network access is bound to the thread
    // that uses it.
    std::unique_ptr<CrashTransport> transport =
        options_.makeTransport ? options_.makeTransport() : std::make_unique<CrashHttpTransport>();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(queueMutex_);
            queueChanged_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            // An empty queue here means that stop_ is set. Stopping alone does not end the loop
            // while jobs remain.
            if (queue_.empty()) break;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            // Runs without the queue lock, so a slow filter or transfer does not block captures.
            // An exception must not leave the thread, which would end the process. If the filter
            // throws, a crash report's file stays for a later start, but a newly captured event is
            // lost, as it was not stored yet.
            process(job, *transport);
        } catch (const std::exception& e) {
            debug(QStringLiteral("Failed: %1").arg(QString::fromUtf8(e.what())));
        } catch (...) {
            debug(QStringLiteral("Failed"));
        }
        {
            std::lock_guard lock(queueMutex_);
            --busy_;
        }
        queueChanged_.notify_all();
    }
    transport.reset();  // its network access belongs to this thread
}

void CrashReporter::process(Job& job, CrashTransport& transport) {
    switch (job.kind) {
    case Job::Kind::Event: filterStoreAndSend(std::move(job.event), transport); return;
    // Stored events have passed the filter before, so they are sent as they are, without asking it
    // again.
    case Job::Kind::Pending: {
        const auto payload = CrashStore::read(job.path);
        const QJsonObject event = payload ? QJsonDocument::fromJson(*payload).object() : QJsonObject();
        const QString id = event.value("event_id").toString();
        // Covers a failed read, invalid JSON and a missing identifier alike. Past this check the
        // payload is known to be present, which the dereference below relies on.
        if (id.isEmpty()) {
            debug(QStringLiteral("Unreadable stored event removed: %1").arg(job.path));
            CrashStore::remove(job.path);
            return;
        }
        send(id, *payload, job.path, transport);
        return;
    }
    case Job::Kind::Crash: {
        const auto text = CrashStore::read(job.path);
        const auto report = text ? CrashReport::parse(*text) : std::nullopt;
        // The report is used once, whatever the filter decides; an event it keeps is stored
        // before the report goes.
        if (!report) {
            debug(QStringLiteral("Unreadable crash report removed: %1").arg(job.path));
            CrashStore::remove(job.path);
            return;
        }
        CrashEvent event = report->event();
        applyScope(event);
        std::optional<CrashEvent> kept =
            options_.beforeSend ? options_.beforeSend(std::move(event)) : std::optional(event);
        if (!kept) {
            debug(QStringLiteral("Crash report dropped by the filter"));
            CrashStore::remove(job.path);
            return;
        }
        const QByteArray payload = QJsonDocument(kept->toJson()).toJson(QJsonDocument::Compact);
        const bool stored = store_.storeEvent(kept->eventId, payload);
        CrashStore::remove(job.path);
        send(kept->eventId, payload, stored ? store_.eventPath(kept->eventId) : QString(), transport);
        return;
    }
    case Job::Kind::Session:
        // "init" opens the session with status "ok"; another payload, such as "exited", becomes
        // the status itself.
        sendSession(job.payload == "init", job.payload == "init" ? QStringLiteral("ok")
                                                                  : QString::fromUtf8(job.payload),
                    transport);
        return;
    }
}

void CrashReporter::filterStoreAndSend(CrashEvent event, CrashTransport& transport) {
    std::optional<CrashEvent> kept =
        options_.beforeSend ? options_.beforeSend(std::move(event)) : std::optional(std::move(event));
    if (!kept) {
        debug(QStringLiteral("Event dropped by the filter"));
        return;
    }
    // Serialized once, so the stored file and the sent item hold the same bytes.
    const QByteArray payload = QJsonDocument(kept->toJson()).toJson(QJsonDocument::Compact);
    // If storing fails, the event is still sent, and the empty path tells send that there is no
    // file to remove.
    const bool stored = store_.storeEvent(kept->eventId, payload);
    send(kept->eventId, payload, stored ? store_.eventPath(kept->eventId) : QString(), transport);
}

void CrashReporter::send(const QString& eventId, const QByteArray& payload,
                         const QString& storedPath, CrashTransport& transport) {
    // Taken at each attempt, so a stored event sent days later has a sent_at well after its own
    // timestamp.
    const QJsonObject header{{"event_id", eventId}, {"sent_at", nowText()}};
    QString error;
    const auto result = transport.send(QUrl(endpoint_), authHeader_,
                                       envelope(header, QStringLiteral("event"), payload),
                                       options_.sendTimeoutMs, &error);
    switch (result) {
    case CrashTransport::Result::Sent:
        debug(QStringLiteral("Sent event %1").arg(eventId));
        if (!storedPath.isEmpty()) CrashStore::remove(storedPath);
        break;
    case CrashTransport::Result::Rejected:
        debug(QStringLiteral("Event %1 refused (%2), dropped").arg(eventId, error));
        if (!storedPath.isEmpty()) CrashStore::remove(storedPath);
        break;
    // The file is left in place, where queueStored finds it at a later start.
    case CrashTransport::Result::Failed:
        debug(QStringLiteral("Event %1 not sent (%2), kept for a later start").arg(eventId, error));
        break;
    }
}

void CrashReporter::sendSession(bool initial, const QString& status, CrashTransport& transport) {
    const QJsonObject session{{"sid", sessionId_},
                              {"did", userId()},
                              {"init", initial},
                              {"started", startedAt_},
                              {"timestamp", nowText()},
                              {"status", status},
                              {"errors", 0},
                              {"attrs", QJsonObject{{"release", options_.release},
                                                    {"environment", options_.environment}}}};
    QString error;
    // The result is not used and nothing is stored, so a session update gets one attempt.
    transport.send(QUrl(endpoint_), authHeader_,
                   envelope(QJsonObject{{"sent_at", nowText()}}, QStringLiteral("session"),
                            QJsonDocument(session).toJson(QJsonDocument::Compact)),
                   options_.sendTimeoutMs, &error);
}

// The count is tested before the deadline, so an idle reporter gives true even with a time-out of
// 0. The filter must not call this: its own job counts as busy until it returns, and the wait
// could only time out.
bool CrashReporter::waitUntilIdle(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    const bool onMain = Platform::MainQueue::isMainThread() && QCoreApplication::instance();
    std::unique_lock lock(queueMutex_);
    while (busy_ > 0) {
        if (deadline.hasExpired()) return false;
        if (onMain) {
            // Released while events run, because a handler may capture an event and need this
            // mutex in enqueue.
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            lock.lock();
        } else {
            queueChanged_.wait_for(lock, std::chrono::milliseconds(5));
        }
    }
    return true;
}

void CrashReporter::close(int timeoutMs) {
    {
        std::lock_guard lock(queueMutex_);
        if (closed_) return;
    }
    QDeadlineTimer deadline(timeoutMs);
    // Queued while closed_ is still false, as enqueue would drop it afterwards.
    if (options_.enableAutoSessionTracking) enqueue({Job::Kind::Session, {}, {}, "exited"});
    // Passes on what is left of the time: 0 once it has run out, and -1 for a deadline that never
    // ends.
    waitUntilIdle(int(deadline.remainingTime()));
    {
        std::lock_guard lock(queueMutex_);
        closed_ = true;
        stop_ = true;
        // Takes off only the jobs dropped here: with three queued and one running, busy_ goes from
        // 4 to 1, and the worker takes off the last. Dropped crash reports and pending events
        // still have their files, but a captured event not yet processed is gone. The worker is
        // not joined and may finish its job after close returns.
        busy_ -= int(queue_.size());
        queue_.clear();
    }
    queueChanged_.notify_all();
    if (options_.installSignalHandlers) CrashSignalHandler::uninstall();
    std::lock_guard lock(currentMutex);
    // A reporter started later may have taken the place, and then it stays current.
    if (currentReporter.lock().get() == this) currentReporter.reset();
}
