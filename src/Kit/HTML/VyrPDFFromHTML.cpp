/*
 * Prints a web address or HTML text to PDF with an invisible WebEngine page and blocks the caller
 * until the bytes are there or the time is up. Both entry points describe their input as a Source
 * and call run(), which creates a self-deleting job on the main thread. The job loads, prints and
 * stores its result in an Outcome shared with the caller. A caller on the main thread waits in a
 * nested event loop, another one on a condition variable. HTML text is loaded under tighter limits
 * than an address: no scripts and no network.
 */
#include "Kit/HTML/VyrPDFFromHTML.h"

#include "Kit/VyrLog.h"
#include "Kit/VyrQueue.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace {

// HTML text is served from this scheme: an address of its own, with no access to files and
// no origin shared with any web site.
constexpr const char* kScheme = "quillo-html";
const QUrl kDocumentUrl(QStringLiteral("quillo-html:document"));

// WebEngine takes custom schemes only before it starts, so this runs when the program loads.
const bool schemeRegistered = [] {
    QWebEngineUrlScheme scheme(kScheme);
    // Path syntax has no host or port, which matches the document's address of a scheme and a
    // plain path.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::NoAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    return true;
}();

class HTMLSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    HTMLSchemeHandler(QByteArray html, QObject* parent)
        : QWebEngineUrlSchemeHandler(parent), html_(std::move(html)) {}

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        // The scheme holds a single document, so any other address under it is answered as not
        // found.
        if (job->requestUrl() != kDocumentUrl) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        // WebEngine reads the buffer after this method has returned. As a child of the job it
        // lives as long as the request and is freed with it.
        auto* buffer = new QBuffer(job);
        buffer->setData(html_);
        buffer->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("text/html"), buffer);
    }

private:
    QByteArray html_;
};

// Lets through the document itself and data URLs; everything else (remote images, style
// sheets, tracking pixels, links that navigate) stays unfetched.
class OfflineInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme();
        // Returning without a call to block() lets the request proceed.
        if (scheme == QLatin1String(kScheme) || scheme == QLatin1String("data")) return;
        info.block(true);
    }
};

// What the waiting caller gets; filled once on the main thread.
struct Outcome {
    // Guards done and pdf, which the main thread writes and a waiting worker reads. wakeMainThread
    // needs no lock because it is set, called and cleared on the main thread.
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    // Stays empty after a failure, so done is what tells a failed job from one still running.
    std::optional<QByteArray> pdf;
    std::function<void()> wakeMainThread;  // set when the caller waits on the main thread
};

struct Source {
    std::optional<QUrl> url;  // else html
    QByteArray html;
    QString description() const {
        // This text goes to the log, so a user name or password within the address is left out.
        return url ? url->toString(QUrl::RemoveUserInfo) : QStringLiteral("HTML text");
    }
};

// One load and print, on the main thread. It deletes itself, its page and its profile once
// done, the page before the profile, as WebEngine wants.
class PrintJob : public QObject {
public:
    PrintJob(Source source, QPageLayout layout, int timeoutMs, std::shared_ptr<Outcome> outcome)
        : source_(std::move(source)), layout_(layout), outcome_(std::move(outcome)) {
        profile_ = new QWebEngineProfile();  // off the record: no cookies or cache on disk
        if (!source_.url) {
            // The scheme handler and the interceptor are children of the job, and finish()
            // schedules the job's deletion after the profile's, so the profile does not outlive
            // the objects it uses.
            profile_->installUrlSchemeHandler(kScheme, new HTMLSchemeHandler(source_.html, this));
            profile_->setUrlRequestInterceptor(new OfflineInterceptor(this));
        }
        page_ = new QWebEnginePage(profile_);
        QWebEngineSettings* settings = page_->settings();
        settings->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
        settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        // Pages loaded from an address keep scripts, as they may need them to build their content.
        if (!source_.url) settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);

        connect(page_, &QWebEnginePage::loadingChanged, this,
                [this](const QWebEngineLoadingInfo& info) {
                    // Kept for loaded(), whose signal carries only success or failure and no
                    // reason.
                    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                        failure_ = info.errorString().isEmpty()
                                       ? QStringLiteral("error %1").arg(info.errorCode())
                                       : info.errorString();
                });
        connect(page_, &QWebEnginePage::loadFinished, this, &PrintJob::loaded);
        // Ends the job right away; otherwise the caller could wait for the whole timeout.
        connect(page_, &QWebEnginePage::renderProcessTerminated, this, [this] {
            fail(QStringLiteral("the page's renderer ended"));
        });

        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this, timeoutMs] {
            page_->triggerAction(QWebEnginePage::Stop);
            fail(QStringLiteral("not done within %1 s").arg(timeoutMs / 1000.0));
        });
        // One timer covers loading and printing together, since only finish() stops it.
        timer_.start(timeoutMs);
    }

    void start() { page_->load(source_.url ? *source_.url : kDocumentUrl); }

private:
    void loaded(bool ok) {
        // A page can report loadFinished more than once. The flags keep a later report from
        // starting a second print or reviving a finished job.
        if (finished_ || printing_) return;
        if (!ok || !failure_.isEmpty()) {
            fail(failure_.isEmpty() ? QStringLiteral("the page did not load") : failure_);
            return;
        }
        printing_ = true;
        // Printing is asynchronous, and a timeout may delete the job before the callback comes.
        // The guarded pointer is then null and the late data is ignored.
        QPointer<PrintJob> self(this);
        page_->printToPdf(
            [self](const QByteArray& pdf) {
                if (!self) return;
                if (pdf.isEmpty())
                    self->fail(QStringLiteral("printing gave no data"));
                else
                    self->finish(pdf);
            },
            layout_);
    }

    void fail(const QString& reason) {
        // Checked before logging too, so that a late failure does not add a warning to a job that
        // already ended.
        if (finished_) return;
        VYR_LOG_WARNING(QStringLiteral("No PDF of ") + source_.description() +
                        QStringLiteral(": ") + reason);
        finish(std::nullopt);
    }

    void finish(std::optional<QByteArray> pdf) {
        // The first result counts. Timeout, renderer end and print callback can all arrive here,
        // and a second pass would overwrite the outcome and schedule the deletions again.
        if (finished_) return;
        finished_ = true;
        timer_.stop();
        {
            std::lock_guard lock(outcome_->mutex);
            outcome_->pdf = std::move(pdf);
            outcome_->done = true;
        }
        outcome_->changed.notify_all();
        if (outcome_->wakeMainThread) outcome_->wakeMainThread();

        QWebEngineProfile* profile = profile_;
        // The chain starts when the page is really gone: its destroyed signal schedules the
        // profile and then the job.
        connect(page_, &QObject::destroyed, profile, [profile, this] {
            profile->deleteLater();
            deleteLater();
        });
        // Deferred because finish() can be running inside one of the page's own signals, where
        // deleting the page directly would pull it from under its caller.
        page_->deleteLater();
    }

    Source source_;
    QPageLayout layout_;
    std::shared_ptr<Outcome> outcome_;
    QWebEngineProfile* profile_ = nullptr;
    QWebEnginePage* page_ = nullptr;
    QTimer timer_;
    QString failure_;
    bool printing_ = false;
    bool finished_ = false;
};

std::optional<QByteArray> run(Source source, int timeoutMs) {
    if (!QCoreApplication::instance()) {
        VYR_LOG_WARNING(QStringLiteral("No PDF of ") + source.description() +
                        QStringLiteral(": no application object"));
        return std::nullopt;
    }
    (void)schemeRegistered;
    // Shared ownership lets the job store its result even after a waiting caller has given up and
    // returned.
    auto outcome = std::make_shared<Outcome>();
    const QPageLayout layout = VyrPDFFromHTML::pageLayout();
    // Moves the source out of the capture, so it can be called only once.
    auto start = [source = std::move(source), layout, timeoutMs, outcome]() mutable {
        (new PrintJob(std::move(source), layout, timeoutMs, outcome))->start();
    };

    if (VyrQueue::isMain()) {
        // The job needs the main thread's events, so blocking here would stop it from ever
        // finishing. The nested loop serves them but holds back user input while the caller is in
        // the middle of its work.
        QEventLoop loop;
        outcome->wakeMainThread = [&loop] { loop.quit(); };
        start();
        // The job may already have ended inside start(). Its quit() would then have come before
        // the loop ran, and exec() would wait with nothing left to end it.
        if (!outcome->done) loop.exec(QEventLoop::ExcludeUserInputEvents);
        // The function refers to the local loop, so it must not outlive this block.
        outcome->wakeMainThread = nullptr;
        return std::move(outcome->pdf);
    }

    VyrQueue::main(std::move(start), true);
    // The job's own timer ends it; this deadline only guards against a main thread that
    // serves no events at all.
    std::unique_lock lock(outcome->mutex);
    // The job's timer starts only when the main thread creates the job, so the margin covers that
    // delay: a timeout of 30000 ms gives a wait of 40 s.
    const auto deadline = std::chrono::milliseconds(timeoutMs) + std::chrono::seconds(10);
    // The condition is tested before waiting and after each wake-up, so neither a job that
    // finished early nor a spurious wake-up misleads the caller.
    if (!outcome->changed.wait_for(lock, deadline, [&] { return outcome->done; })) {
        VYR_LOG_WARNING(QStringLiteral("No PDF of a page: the main thread did not answer"));
        return std::nullopt;
    }
    return std::move(outcome->pdf);
}

}  // namespace

std::optional<QByteArray> VyrPDFFromHTML::performWithData(const QUrl& url) {
    if (!url.isValid() || url.isEmpty()) return std::nullopt;
    return run(Source{url, {}}, timeoutMs_);
}

std::optional<QByteArray> VyrPDFFromHTML::performWithData(const std::optional<QString>& html) {
    // Only a missing text is turned away; an empty one is still loaded and printed as a document.
    if (!html) return std::nullopt;
    // A byte order mark makes the text's encoding win over any charset the HTML names.
    QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + html->toUtf8();
    // Without a URL, run() serves the bytes under the private scheme and applies the limits for
    // HTML text.
    return run(Source{std::nullopt, std::move(bytes)}, timeoutMs_);
}

QPageLayout VyrPDFFromHTML::pageLayout(const QLocale& locale) {
    // Places that get Letter whatever their measurement system: a Mexican locale is metric but
    // listed here, while a German one is neither and gets A4.
    static const QList<QLocale::Territory> letter{
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,
        QLocale::Chile,        QLocale::Colombia,   QLocale::Venezuela,
        QLocale::Philippines,  QLocale::PuertoRico, QLocale::CostaRica,
        QLocale::Guatemala,    QLocale::Panama,     QLocale::DominicanRepublic,
        QLocale::ElSalvador,   QLocale::Nicaragua,  QLocale::Belize};
    const bool usesLetter = locale.measurementSystem() == QLocale::ImperialUSSystem ||
                            letter.contains(locale.territory());
    return QPageLayout(QPageSize(usesLetter ? QPageSize::Letter : QPageSize::A4),
                       QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}
