/*
 * Links the callbacks of the engines to one delegate. description puts the monitor in cancel_this,
 * from which both callbacks find it again. Cancellation is an atomic flag shared by the threads,
 * while the progress fields belong to the calling thread.
 */
#include "Kit/OCR/TesseractMonitor.h"

#include <algorithm>

bool TesseractMonitor::isCancelled() {
    // Once set, the flag stays set and the delegate is not asked again.
    if (!cancelled_ && delegate_ && delegate_->isCancelledOCR()) cancelled_ = true;
    return cancelled_;
}

void TesseractMonitor::progress(int percent) {
    if (!delegate_ || std::this_thread::get_id() != caller_) return;
    percent = std::clamp(percent, 0, 100);
    if (percent <= lastProgress_) return;
    lastProgress_ = percent;
    delegate_->progressOCR(VyrOCRProgressInfo{static_cast<double>(percent)});
}

tesseract::ETEXT_DESC TesseractMonitor::description(const Share* share) {
    tesseract::ETEXT_DESC description;
    description.cancel = &cancelCallback;
    description.cancel_this = this;
    if (share) {
        // Only the pointer is kept, so the share must outlive the Recognize call.
        share_ = share;
        description.progress_callback2 = &progressCallback;
    }
    return description;
}

bool TesseractMonitor::cancelCallback(void* context, int /*words*/) {
    return static_cast<TesseractMonitor*>(context)->isCancelled();
}

bool TesseractMonitor::progressCallback(tesseract::ETEXT_DESC* description, int, int, int, int) {
    auto* monitor = static_cast<TesseractMonitor*>(description->cancel_this);
    const Share& share = *monitor->share_;
    // A share of 50 to 75 with the engine at 40 gives 60.
    monitor->progress(share.from + (share.to - share.from) * description->progress / 100);
    return true;
}
