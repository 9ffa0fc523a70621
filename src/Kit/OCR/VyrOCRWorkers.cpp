#include "Kit/OCR/VyrOCRWorkers.h"

#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "Kit/OCR/TesseractEnginePool.h"

namespace {

struct Counts {
    std::mutex mutex;
    int held = 0;   // workers of the queues that hold a VyrOCRWorkers
    int pages = 0;  // pages in recognition
    int lent = 0;   // cores lent to recognitions
};

Counts& counts() {
    static Counts* shared = new Counts;  // used by workers until the process ends
    return *shared;
}

// A page's recognition counts once, however many of its steps say so.
thread_local int pageDepth = 0;

std::function<double()>& loadReader() {
    static std::function<double()> reader;
    return reader;
}

// Processors that nothing runs on, by the last minute's load (which counts ours too): threads
// that wait for a core slow down every recognition, so cores of a busy machine are not lent.
int idleProcessors(int processors) {
    double load = 0;
    if (const auto& reader = loadReader()) {
        load = reader();
    } else if (::getloadavg(&load, 1) != 1) {
        return processors;
    }
    return processors - int(std::ceil(load));
}

}  // namespace

VyrOCRWorkers::VyrOCRWorkers(int workers) : workers_(std::max(0, workers)) {
    Counts& c = counts();
    std::lock_guard lock(c.mutex);
    c.held += workers_;
}

VyrOCRWorkers::~VyrOCRWorkers() {
    int held = 0;
    {
        Counts& c = counts();
        std::lock_guard lock(c.mutex);
        held = c.held -= workers_;
    }
    TesseractEnginePool::shared().keepAtMost(held);
}

VyrOCRWorkers::Page::Page() {
    if (pageDepth++ > 0) return;
    Counts& c = counts();
    std::lock_guard lock(c.mutex);
    ++c.pages;
}

VyrOCRWorkers::Page::~Page() {
    if (--pageDepth > 0) return;
    Counts& c = counts();
    std::lock_guard lock(c.mutex);
    --c.pages;
}

int VyrOCRWorkers::count() {
    Counts& c = counts();
    std::lock_guard lock(c.mutex);
    return c.held;
}

int VyrOCRWorkers::lend(int cores) {
    if (cores <= 0) return 0;
    static const int processors = std::max(1, QThread::idealThreadCount());
    Counts& c = counts();
    std::lock_guard lock(c.mutex);
    const int workers = std::min(c.held, processors);
    const int pages = std::max(1, c.pages);
    // Each page in recognition may have its share of the idle workers.
    // The load is an average over the last minute: cores lent just now are not in it yet.
    const int idle = std::min({workers - c.pages - c.lent, (workers - c.pages) / pages,
                               idleProcessors(processors) - c.lent, cores});
    if (idle <= 0) return 0;
    c.lent += idle;
    return idle;
}

void VyrOCRWorkers::setLoadReader(std::function<double()> reader) {
    Counts& c = counts();
    std::lock_guard lock(c.mutex);
    loadReader() = std::move(reader);
}

void VyrOCRWorkers::giveBack(int cores) {
    if (cores <= 0) return;
    Counts& c = counts();
    std::lock_guard lock(c.mutex);
    c.lent = std::max(0, c.lent - cores);
}
