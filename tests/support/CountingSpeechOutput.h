#pragma once

#include "Kit/Speech/SpeechOutput.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace fixtures {

// A speech output without a sound device: it counts the samples it gets and, like a device,
// takes them no faster than a pace of its own, so that a speech lasts long enough to stop it.
class CountingSpeechOutput : public SpeechOutput {
public:
    struct Counts {
        std::atomic<long> samples{0};
        std::atomic<int> opened{0};
        std::atomic<int> flushed{0};
        std::atomic<int> closed{0};
    };

    explicit CountingSpeechOutput(std::shared_ptr<Counts> counts,
                                  std::chrono::microseconds pause = std::chrono::milliseconds(5),
                                  bool opens = true)
        : counts_(std::move(counts)), pause_(pause), opens_(opens) {}

    bool open(int, QString* error) override {
        if (!opens_) {
            if (error) *error = QStringLiteral("no device in this test");
            return false;
        }
        ++counts_->opened;
        return true;
    }
    bool write(const short*, size_t count) override {
        counts_->samples += long(count);
        std::this_thread::sleep_for(pause_);
        return true;
    }
    void flush() override { ++counts_->flushed; }
    void close() override { ++counts_->closed; }

private:
    std::shared_ptr<Counts> counts_;
    std::chrono::microseconds pause_;
    bool opens_;
};

}  // namespace fixtures
