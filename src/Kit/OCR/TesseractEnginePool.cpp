/*
 * Lends loaded engines and takes them back, so that pages in the same languages share the cost of
 * loading. take looks for an idle engine under the lock and otherwise loads one with the lock
 * released. The Lease it returns owns the engine and hands it to giveBack when it is destroyed or
 * assigned over. giveBack puts engines at the front of the idle list and frees them from the back,
 * as keepAtMost does, so the list's order is the order of use.
 */
#include "Kit/OCR/TesseractEnginePool.h"

#include <tesseract/baseapi.h>

#include <algorithm>
#include <vector>

#include "Kit/OCR/VyrOCRWorkers.h"
#include "Kit/VyrLog.h"

struct TesseractEnginePool::Engine {
    tesseract::TessBaseAPI api;
    QString datapath;
    QStringList languages;

    ~Engine() { api.End(); }
};

namespace {

// The key of failed_, such as "/data\neng+deu". The order of the languages counts: "deu+eng" is
// another key.
QString keyOf(const QString& datapath, const QStringList& languages) {
    return datapath + QLatin1Char('\n') + languages.join(QLatin1Char('+'));
}

}  // namespace

TesseractEnginePool::Lease::Lease(TesseractEnginePool* pool, std::unique_ptr<Engine> engine)
    : pool_(pool), engine_(std::move(engine)) {}

// The lease moved from keeps its pool but has no engine left, so its destructor gives nothing
// back.
TesseractEnginePool::Lease::Lease(Lease&& other) noexcept
    : pool_(other.pool_), engine_(std::move(other.engine_)) {}

TesseractEnginePool::Lease& TesseractEnginePool::Lease::operator=(Lease&& other) noexcept {
    if (this != &other) {
        // The engine held so far goes back to its own pool before pool_ is overwritten.
        if (engine_ && pool_) pool_->giveBack(std::move(engine_));
        pool_ = other.pool_;
        engine_ = std::move(other.engine_);
    }
    return *this;
}

TesseractEnginePool::Lease::~Lease() {
    if (engine_ && pool_) pool_->giveBack(std::move(engine_));
}

// Only for a lease that tests true: an empty one has no engine to refer to.
tesseract::TessBaseAPI& TesseractEnginePool::Lease::api() const { return engine_->api; }

TesseractEnginePool& TesseractEnginePool::shared() {
    // Leased engines come back from workers until the process ends.
    static TesseractEnginePool* pool = new TesseractEnginePool;
    return *pool;
}

TesseractEnginePool::Lease TesseractEnginePool::take(const QString& datapath,
                                                     const QStringList& languages) {
    const QString key = keyOf(datapath, languages);
    {
        std::lock_guard lock(mutex_);
        for (auto it = idle_.begin(); it != idle_.end(); ++it) {
            // The same languages in another order do not match; they get an engine of their own.
            if ((*it)->datapath == datapath && (*it)->languages == languages) {
                std::unique_ptr<Engine> engine = std::move(*it);
                idle_.erase(it);
                return Lease(this, std::move(engine));
            }
        }
    }
    // Loaded outside the lock: other pages go on meanwhile.
    auto engine = std::make_unique<Engine>();
    // Tesseract's own diagnostics would go to standard error; ours go to the log.
    engine->api.SetVariable("debug_file", "/dev/null");
    const QByteArray path = datapath.toLocal8Bit();
    const QByteArray codes = languages.join(QLatin1Char('+')).toLatin1();
    const bool loaded =
        engine->api.Init(path.constData(), codes.constData(), tesseract::OEM_DEFAULT) == 0;
    bool firstFailure = false;
    {
        std::lock_guard lock(mutex_);
        if (loaded) {
            ++loads_;
            // Forgetting the failure lets a later one for the same key be logged again.
            failed_.erase(key);
        } else {
            firstFailure = failed_.insert(key).second;
        }
    }
    if (!loaded) {
        if (firstFailure)
            VYR_LOG_ERROR(QStringLiteral("Tesseract could not load the languages ") +
                          QString::fromLatin1(codes) + QStringLiteral(" from ") + datapath);
        return Lease();
    }
    engine->api.SetVariable("debug_file", "/dev/null");
    // Whole pages: find the columns, blocks and pictures, as the tesseract command does (the
    // library's own default reads the image as one block of text).
    engine->api.SetPageSegMode(tesseract::PSM_AUTO);
    engine->datapath = datapath;
    engine->languages = languages;
    return Lease(this, std::move(engine));
}

void TesseractEnginePool::giveBack(std::unique_ptr<Engine> engine) {
    std::vector<std::unique_ptr<Engine>> freed;
    // With 2 workers and 2 idle engines, the one given back makes 3 and the last in the list goes.
    // With a count of 0 the engine just given back is freed at once.
    const int keep = VyrOCRWorkers::count();
    {
        std::lock_guard lock(mutex_);
        idle_.push_front(std::move(engine));
        while (int(idle_.size()) > keep) {
            freed.push_back(std::move(idle_.back()));
            idle_.pop_back();
        }
    }
    // Ended outside the lock.
    freed.clear();
}

void TesseractEnginePool::keepAtMost(int count) {
    // Declared before the lock's scope, so the engines are destroyed after the mutex is released.
    std::vector<std::unique_ptr<Engine>> freed;
    {
        std::lock_guard lock(mutex_);
        // A negative count frees all idle engines, as 0 does.
        while (int(idle_.size()) > std::max(0, count)) {
            freed.push_back(std::move(idle_.back()));
            idle_.pop_back();
        }
    }
}

int TesseractEnginePool::loads() const {
    std::lock_guard lock(mutex_);
    return loads_;
}

int TesseractEnginePool::idle() const {
    std::lock_guard lock(mutex_);
    return int(idle_.size());
}
