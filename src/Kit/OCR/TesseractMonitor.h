#pragma once

#include <tesseract/ocrclass.h>

#include <atomic>
#include <thread>

#include "Kit/OCR/VyrOCRProtocol.h"

// Asks the delegate of one recognition for its cancellation and tells it the progress, from
// the engines that read the page. Cancellation may be asked from any thread; the progress is
// told on the thread that started the recognition only, in percent that never go down.
class TesseractMonitor {
public:
    explicit TesseractMonitor(VyrOCRProtocol* delegate)
        : delegate_(delegate), caller_(std::this_thread::get_id()) {}
    TesseractMonitor(const TesseractMonitor&) = delete;
    TesseractMonitor& operator=(const TesseractMonitor&) = delete;

    bool isCancelled();
    // Told on the calling thread; ignored elsewhere.
    void progress(int percent);

    // What an engine's Recognize takes to ask this monitor. `share` maps the engine's own
    // progress into the part of the page it reads: none, when the page's progress is told
    // otherwise.
    struct Share {
        int from = 0;
        int to = 100;
    };
    tesseract::ETEXT_DESC description(const Share* share);

private:
    static bool cancelCallback(void* context, int words);
    static bool progressCallback(tesseract::ETEXT_DESC* description, int, int, int, int);

    VyrOCRProtocol* delegate_;
    std::thread::id caller_;
    std::atomic<bool> cancelled_{false};
    int lastProgress_ = -1;  // the calling thread's
    const Share* share_ = nullptr;
};
