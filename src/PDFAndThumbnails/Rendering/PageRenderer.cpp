#include "PDFAndThumbnails/Rendering/PageRenderer.h"

#include <QCoreApplication>
#include <QEvent>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>

namespace {

struct Job {
    PageRenderer::Request request;
    int rank = 0;
    bool running = false;
    Platform::PDFRenderCancel cancel;
};

// A finished job on its way to the main thread.
class ResultEvent : public QEvent {
public:
    static QEvent::Type kind() {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    explicit ResultEvent(PageRenderer::Result r) : QEvent(kind()), result(std::move(r)) {}
    PageRenderer::Result result;
};

}  // namespace

struct PageRenderer::Client {
    // A drawn request on its way to the main thread, known without holding its page (the
    // client may go on a rendering thread); its page lives as long as the result does.
    struct Drawn {
        const Platform::PDFPage* page;
        PageRenderer::Request request;  // without its page

        explicit Drawn(const PageRenderer::Request& r) : page(r.page.get()), request(r) {
            request.page.reset();
        }
        // Asked for again, it is not drawn a second time.
        bool covers(const PageRenderer::Request& r) const {
            return page == r.page.get() && request.box == r.box && request.scale == r.scale &&
                   request.clip == r.clip && (request.links || !r.links);
        }
    };

    PageRenderer* owner = nullptr;  // null once the client is gone
    std::uint64_t movedAt = 0;      // when the client last said what it wants
    std::vector<std::shared_ptr<Job>> jobs;  // queued and running, not cancelled
    int undelivered = 0;  // finished, on their way to the main thread
    std::vector<Drawn> delivering;  // the drawn ones among them
};

namespace {

constexpr int kNice = 5;

// The rendering threads and the queue of every client's jobs.
class Pool {
public:
    static Pool& shared() {
        static Pool pool;
        return pool;
    }

    std::mutex lock;
    std::condition_variable wake;
    std::vector<std::shared_ptr<PageRenderer::Client>> clients;
    std::uint64_t clock = 0;

    int threadCount() const { return int(m_threads.size()); }

private:
    Pool() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned count = std::clamp(cores / 2, 2u, 6u);
        for (unsigned i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                // Below the main thread: on a busy machine the interface gets the processor
                // first, and renderings come a little later instead.
                setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), kNice);
                run();
            });
        qAddPostRoutine([] { Pool::shared().shutDown(); });
    }

    ~Pool() { shutDown(); }

public:
    // Stops the threads (what they draw is stopped) and lets go, on the calling thread, of the
    // pages they still held. Called as the application object goes, while the libraries'
    // own state is still there.
    void shutDown() {
        std::vector<PageRenderer::Result> left;
        {
            std::lock_guard guard(lock);
            m_stopping = true;
            for (auto& client : clients)
                for (auto& job : client->jobs) job->cancel.cancel();
        }
        wake.notify_all();
        for (std::thread& thread : m_threads) thread.join();
        m_threads.clear();
        std::lock_guard guard(lock);
        left.swap(m_leftovers);
    }

private:

    // The queued job of the client that moved last, first in its order; lock held.
    std::pair<std::shared_ptr<PageRenderer::Client>, std::shared_ptr<Job>> next() {
        std::shared_ptr<PageRenderer::Client> bestClient;
        std::shared_ptr<Job> best;
        for (auto& client : clients) {
            if (!client->owner) continue;
            for (auto& job : client->jobs) {
                if (job->running) continue;
                const bool better =
                    !best || client->movedAt > bestClient->movedAt ||
                    (client->movedAt == bestClient->movedAt && job->rank < best->rank);
                if (better) {
                    bestClient = client;
                    best = job;
                }
            }
        }
        return {bestClient, best};
    }

    void run() {
        std::unique_lock guard(lock);
        for (;;) {
            if (m_stopping) return;
            auto [client, job] = next();
            if (!job) {
                wake.wait(guard);
                continue;
            }
            job->running = true;
            guard.unlock();

            PageRenderer::Result result;
            Platform::PDFRenderOptions options;
            options.box = job->request.box;
            options.scale = job->request.scale;
            options.clip = job->request.clip;
            options.cancel = &job->cancel;
            result.rendering = job->request.page->render(options);
            result.rendering.image.setDevicePixelRatio(job->request.devicePixelRatio);
            if (job->request.links && !job->cancel.isCancelled())
                result.links = job->request.page->links();

            guard.lock();
            std::erase(client->jobs, job);
            if (job->cancel.isCancelled())
                result.rendering = {QImage(), Platform::PDFRenderOutcome::Cancelled};
            // The page goes back to the main thread with the result, and this thread keeps no
            // hold of it: a page, its source and its qpdf objects are let go where documents
            // are changed, never here (a source's qpdf document taken apart on this thread
            // while the main thread works on others breaks qpdf).
            result.request = std::move(job->request);
            job.reset();
            // A posted event is the one hand-over Qt deletes on the receiver's thread, also
            // when the receiver goes first; a queued functor may be copied and its copy left
            // to die here.
            if (PageRenderer* owner = client->owner) {
                ++client->undelivered;
                if (result.rendering.outcome != Platform::PDFRenderOutcome::Cancelled)
                    client->delivering.emplace_back(result.request);
                QCoreApplication::postEvent(owner, new ResultEvent(std::move(result)));
            } else if (QCoreApplication* app = QCoreApplication::instance(); app && !m_stopping) {
                QCoreApplication::postEvent(app, new ResultEvent(std::move(result)));
            } else {
                m_leftovers.push_back(std::move(result));  // for shutDown()
            }
        }
    }

    std::vector<std::thread> m_threads;
    bool m_stopping = false;
    std::vector<PageRenderer::Result> m_leftovers;
};

}  // namespace

PageRenderer::PageRenderer(QObject* parent)
    : QObject(parent), m_client(std::make_shared<Client>()) {
    m_client->owner = this;
    Pool& pool = Pool::shared();
    std::lock_guard guard(pool.lock);
    pool.clients.push_back(m_client);
}

PageRenderer::~PageRenderer() {
    Pool& pool = Pool::shared();
    std::lock_guard guard(pool.lock);
    m_client->owner = nullptr;
    for (auto& job : m_client->jobs) job->cancel.cancel();
    // Jobs being drawn still hold the client; queued ones go with it.
    std::erase_if(m_client->jobs, [](const std::shared_ptr<Job>& job) { return !job->running; });
    std::erase(pool.clients, m_client);
}

int PageRenderer::threadCount() { return Pool::shared().threadCount(); }

PageRenderer::Request PageRenderer::fitting(std::shared_ptr<const Platform::PDFPage> page,
                                            QSize size, double devicePixelRatio) {
    Request request;
    request.box = Platform::PDFDisplayBox::MediaBox;
    if (page && size.width() > 0 && size.height() > 0) {
        const QSizeF points = page->displaySize(Platform::PDFDisplayBox::MediaBox);
        if (points.width() > 0 && points.height() > 0)
            request.scale = std::min(size.width() / points.width(),
                                     size.height() / points.height()) *
                            std::max(devicePixelRatio, 0.1);
    }
    request.devicePixelRatio = std::max(devicePixelRatio, 0.1);
    request.page = std::move(page);
    return request;
}

void PageRenderer::setWanted(std::vector<Request> requests) {
    Pool& pool = Pool::shared();
    int added = 0;
    {
        std::lock_guard guard(pool.lock);
        std::vector<std::shared_ptr<Job>> kept;
        for (size_t rank = 0; rank < requests.size(); ++rank) {
            Request& request = requests[rank];
            if (!request.page) continue;
            const auto& delivering = m_client->delivering;
            if (std::any_of(delivering.begin(), delivering.end(),
                            [&request](const Client::Drawn& d) { return d.covers(request); }))
                continue;
            auto same = std::find_if(m_client->jobs.begin(), m_client->jobs.end(),
                                     [&request](const std::shared_ptr<Job>& job) {
                                         return job->request == request;
                                     });
            if (same != m_client->jobs.end()) {
                (*same)->rank = int(rank);
                (*same)->request.links = (*same)->request.links || request.links;
                kept.push_back(*same);
                m_client->jobs.erase(same);
                continue;
            }
            auto job = std::make_shared<Job>();
            job->request = std::move(request);
            job->rank = int(rank);
            kept.push_back(std::move(job));
            ++added;
        }
        // What is left is no longer wanted: a job being drawn is stopped and finishes on its
        // thread, which finds it gone from the list.
        for (auto& job : m_client->jobs)
            if (job->running) job->cancel.cancel();
        m_client->jobs = std::move(kept);
        m_client->movedAt = ++pool.clock;
    }
    // Threads are woken for new work only: a view that scrolls asks for the same pages many
    // times, and waking every thread each time costs the main thread more than the asking.
    if (added >= pool.threadCount())
        pool.wake.notify_all();
    else
        for (int i = 0; i < added; ++i) pool.wake.notify_one();
}

void PageRenderer::cancelAll() { setWanted({}); }

int PageRenderer::pendingCount() const {
    Pool& pool = Pool::shared();
    std::lock_guard guard(pool.lock);
    return int(m_client->jobs.size()) + m_client->undelivered;
}

bool PageRenderer::event(QEvent* event) {
    if (event->type() != ResultEvent::kind()) return QObject::event(event);
    deliverResult(std::move(static_cast<ResultEvent*>(event)->result));
    return true;
}

void PageRenderer::deliverResult(Result result) {
    {
        Pool& pool = Pool::shared();
        std::lock_guard guard(pool.lock);
        --m_client->undelivered;
        // Only drawn results were noted on their way: a cancelled one of the same request must
        // not take the note of a drawn one still waiting behind it.
        if (result.rendering.outcome != Platform::PDFRenderOutcome::Cancelled) {
            auto& delivering = m_client->delivering;
            const auto same = [&result](const Client::Drawn& d) { return d.covers(result.request); };
            auto drawn = std::find_if(delivering.begin(), delivering.end(), same);
            if (drawn != delivering.end()) delivering.erase(drawn);
        }
    }
    if (result.rendering.outcome != Platform::PDFRenderOutcome::Cancelled) {
        ++m_rendered;
        emit rendered(result);
    }
    if (pendingCount() == 0) emit idle();
}
