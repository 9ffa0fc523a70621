/*
 * Answers the Scanner interface from plain fields that a test sets beforehand, and notes what it
 * was asked. A scan records its arguments, delivers its pages through the callback on the calling
 * thread, optionally waits for cancel(), and then reports the outcome. The mutex covers the fields
 * that are not atomic, while the atomic ones can be changed during a scan.
 */
#pragma once

#include "Kit/Scan/Scanner.h"

#include <QColor>
#include <QImage>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace fixtures {

// A scanner of the test's making: its devices, what they offer and what a scan gives are set
// by the test; a scan may hold until it is cancelled. Calls come from the window's threads.
class FakeScanner : public Scanner {
public:
    std::vector<ScanDevice> devices() override {
        std::lock_guard lock(mutex);
        ++searches;
        return found;
    }
    std::optional<ScanCapabilities> capabilities(const QString&, ScanResult* result) override {
        std::lock_guard lock(mutex);
        // The result is reset even when `caps` is empty, so a test without capabilities gets no
        // value and a default result.
        if (result) *result = {};
        return caps;
    }
    ScanResult scan(const QString& device, const ScanSettings& settings,
                    const std::function<void(const QImage&)>& page) override {
        {
            // The lock ends before the pages are delivered, so the callback may call back into the
            // scanner or lock the mutex itself without a deadlock.
            std::lock_guard lock(mutex);
            lastDevice = device;
            lastSettings = settings;
        }
        for (int i = 0; i < pages; ++i) {
            QImage image(120, 160, QImage::Format_RGB888);
            // The red part tells pages apart: 0 for the first, 20 for the second, 40 for the
            // third. It stays within 255 for up to 13 pages.
            image.fill(QColor(20 * i, 40, 60));
            page(image);
        }
        // Cancelling is noticed within about 5 ms, after the pages have been delivered. The flag
        // is not cleared here, so later scans also end as cancelled until the test resets it.
        while (holdUntilCancelled && !cancelled)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (cancelled) return {ScanError::Cancelled, "Operation was cancelled", pages};
        return {failure, failure == ScanError::None ? QString() : QString("device says no"), pages};
    }
    void cancel() override { cancelled = true; }

    std::mutex mutex;
    std::vector<ScanDevice> found{{"fake:0", "Acme", "FlatScan 9", "flatbed scanner"}};
    std::optional<ScanCapabilities> caps =
        ScanCapabilities{{"Flatbed", "ADF"}, {75, 150, 300, 600}, {"Color", "Gray"}, "Flatbed", 150, "Gray"};
    std::atomic<int> pages = 1;
    std::atomic<ScanError> failure = ScanError::None;
    std::atomic<bool> holdUntilCancelled = false;
    std::atomic<bool> cancelled = false;
    std::atomic<int> searches = 0;
    QString lastDevice;
    ScanSettings lastSettings;
};

}  // namespace fixtures
