#pragma once

#include "Kit/Scan/ScanDevice.h"

#include <QImage>

#include <functional>
#include <optional>
#include <vector>

// The scanners of this machine. Every call but cancel() blocks until the device answers, so
// callers run them off the main thread, one at a time.
class Scanner {
public:
    virtual ~Scanner() = default;

    // The devices found now (a fresh search each call).
    virtual std::vector<ScanDevice> devices() = 0;
    // What the device offers; none, with the reason in `result`, when it cannot be opened.
    virtual std::optional<ScanCapabilities> capabilities(const QString& device, ScanResult* result) = 0;
    // Scans with the settings and hands over each page when it is complete, on the calling
    // thread: one page from a flatbed, every page from a feeder until it is empty.
    virtual ScanResult scan(const QString& device, const ScanSettings& settings,
                            const std::function<void(const QImage& page)>& page) = 0;
    // From any thread: the running scan ends as cancelled.
    virtual void cancel() = 0;
};
