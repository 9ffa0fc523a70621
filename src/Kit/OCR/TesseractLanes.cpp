#include "Kit/OCR/TesseractLanes.h"

#include <dlfcn.h>
#include <tesseract/baseapi.h>

#include <QRect>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "Kit/OCR/TesseractEnginePool.h"
#include "Kit/OCR/TesseractInput.h"
#include "Kit/OCR/TesseractMonitor.h"
#include "Kit/OCR/TesseractWords.h"
#include "Platform/WorkerPool.h"

namespace {

// Tesseract's parallel sections (OpenMP) run on the calling thread alone. Their threads wait
// for each step by spinning, and on this work they shorten nothing (see bench/README.md): the
// cores go to more engines instead. The runtime keeps the setting per thread (and reads
// OMP_THREAD_LIMIT once when it loads, before any code of ours runs).
void withoutOwnThreads() {
    using SetMaxActiveLevels = void (*)(int);
    static const auto setLevels =
        reinterpret_cast<SetMaxActiveLevels>(::dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
    if (setLevels) setLevels(0);
}

void setImage(tesseract::TessBaseAPI& api, const TesseractInput& input) {
    api.SetImage(input.image.constBits(), input.image.width(), input.image.height(),
                 input.bytesPerPixel, static_cast<int>(input.image.bytesPerLine()));
    // Without a resolution Tesseract estimates it from the text, as it does for such a file on
    // the command line.
    if (input.dpi >= 70 && input.dpi <= 2400) api.SetSourceResolution(int(std::lround(input.dpi)));
}

std::optional<std::vector<VyrOCRWord>> readWhole(tesseract::TessBaseAPI& api,
                                                 const TesseractInput& input,
                                                 TesseractMonitor& monitor) {
    const TesseractMonitor::Share share;
    tesseract::ETEXT_DESC description = monitor.description(&share);
    const int status = api.Recognize(&description);
    if (monitor.isCancelled() || status != 0) return std::nullopt;
    return TesseractWords::collect(api, input.scaleX, input.scaleY);
}

struct Block {
    QRect box;     // the block, in the pixels read
    QRect around;  // the part of the page it is read in
};

// The blocks of text the engine found, in reading order.
std::vector<Block> textBlocks(tesseract::TessBaseAPI& api, const TesseractInput& input) {
    std::vector<Block> blocks;
    std::unique_ptr<tesseract::PageIterator> it(api.AnalyseLayout());
    if (!it) return blocks;
    // A sixth of an inch of the page around a block: its neighbours' lines, as the whole page
    // shows them. Read without, a block's first letters come out wrong where they touch the
    // edge.
    const int margin =
        int(std::lround((input.dpi > 0 ? input.dpi : TesseractInput::kReadingDpi) / 6));
    const QRect page = input.image.rect();
    do {
        if (!PTIsTextType(it->BlockType())) continue;
        int left = 0, top = 0, right = 0, bottom = 0;
        if (!it->BoundingBox(tesseract::RIL_BLOCK, &left, &top, &right, &bottom)) continue;
        const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
        if (box.isEmpty()) continue;
        blocks.push_back({box, box.adjusted(-margin, -margin, margin, margin).intersected(page)});
    } while (it->Next(tesseract::RIL_BLOCK));
    return blocks;
}

// Whether two boxes are mostly the same ink: their overlap covers half the smaller one.
bool sameInk(const QRectF& a, const QRectF& b) {
    const QRectF both = a.intersected(b);
    if (both.isEmpty()) return false;
    const double smaller = std::min(a.width() * a.height(), b.width() * b.height());
    return both.width() * both.height() >= 0.5 * smaller;
}

// The blocks' words in their order. The boxes of skewed blocks overlap, so a word may have
// been read in two of them: the reading with the higher confidence stays, where the first was.
std::vector<VyrOCRWord> merged(std::vector<std::vector<VyrOCRWord>>& blocks) {
    std::vector<VyrOCRWord> words;
    for (std::vector<VyrOCRWord>& block : blocks) {
        const std::size_t before = words.size();
        for (VyrOCRWord& word : block) {
            auto twin =
                std::find_if(words.begin(), words.begin() + std::ptrdiff_t(before),
                             [&](const VyrOCRWord& kept) { return sameInk(kept.box, word.box); });
            if (twin == words.begin() + std::ptrdiff_t(before)) {
                words.push_back(std::move(word));
            } else if (word.confidence > twin->confidence) {
                *twin = std::move(word);
            }
        }
    }
    return words;
}

// What the lanes of one page share.
struct Lanes {
    Lanes(const TesseractLanes::Page& p, tesseract::TessBaseAPI& l, TesseractMonitor& m)
        : page(p), lead(l), monitor(m) {}

    const TesseractLanes::Page& page;
    tesseract::TessBaseAPI& lead;
    TesseractMonitor& monitor;

    std::mutex mutex;
    std::condition_variable laidOut;
    bool ready = false;  // the first lane has found the blocks (or failed)
    bool whole = false;  // the first lane reads the page alone
    std::vector<Block> blocks;
    std::vector<std::vector<VyrOCRWord>> words;  // per block
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> failed{false};
    std::optional<std::vector<VyrOCRWord>> wholeWords;

    void publish() {
        {
            std::lock_guard lock(mutex);
            ready = true;
        }
        laidOut.notify_all();
    }

    // The first lane, on the caller's engine: the layout, then blocks like the others.
    void first() {
        std::vector<Block> found = textBlocks(lead, page.input);
        if (monitor.isCancelled()) failed = true;
        if (!failed && found.size() < 2) {
            {
                std::lock_guard lock(mutex);
                whole = true;
            }
            publish();
            // Recognize takes the layout just found.
            wholeWords = readWhole(lead, page.input, monitor);
            if (!wholeWords) failed = true;
            return;
        }
        {
            std::lock_guard lock(mutex);
            blocks = std::move(found);
            words.resize(blocks.size());
        }
        publish();
        readBlocks(lead);
    }

    void other() {
        TesseractEnginePool::Lease engine =
            TesseractEnginePool::shared().take(page.datapath, page.languages);
        if (!engine) return;  // the others read its blocks
        setImage(engine.api(), page.input);
        {
            std::unique_lock lock(mutex);
            laidOut.wait(lock, [this] { return ready; });
            if (whole) return;
        }
        readBlocks(engine.api());
        engine.api().Clear();
    }

    void readBlocks(tesseract::TessBaseAPI& api) {
        for (std::size_t i = next++; i < blocks.size() && !failed; i = next++) {
            const Block& block = blocks[i];
            api.SetRectangle(block.around.x(), block.around.y(), block.around.width(),
                             block.around.height());
            // The progress is told on the caller's thread: the first lane's engine moves it
            // through the part of the page that its block stands for, so that it moves while
            // blocks are read, not only when the first lane ends one.
            const std::size_t before = done;
            const TesseractMonitor::Share share{int(100 * before / blocks.size()),
                                                int(100 * (before + 1) / blocks.size())};
            tesseract::ETEXT_DESC description =
                monitor.description(&api == &lead ? &share : nullptr);
            if (api.Recognize(&description) != 0 || monitor.isCancelled()) {
                failed = true;
                break;
            }
            words[i] =
                TesseractWords::collect(api, page.input.scaleX, page.input.scaleY, block.box);
            monitor.progress(int(100 * ++done / blocks.size()));
        }
    }
};

}  // namespace

std::optional<std::vector<VyrOCRWord>> TesseractLanes::read(const Page& page,
                                                            tesseract::TessBaseAPI& lead, int lanes,
                                                            TesseractMonitor& monitor) {
    withoutOwnThreads();
    setImage(lead, page.input);
    if (lanes <= 1) return readWhole(lead, page.input, monitor);

    Lanes shared(page, lead, monitor);
    // The calling thread reads too, so the page is read whatever the pool is busy with. Only
    // the first lane waits for nothing: it is the calling thread's, which tells the progress.
    Platform::WorkerPool::parallelFor(
        std::size_t(lanes),
        [&shared](std::size_t lane) {
            withoutOwnThreads();
            if (lane == 0) {
                shared.first();
            } else {
                shared.other();
            }
        },
        lanes - 1);
    if (shared.failed || monitor.isCancelled()) return std::nullopt;
    if (shared.whole) return std::move(shared.wholeWords);
    return merged(shared.words);
}
