#pragma once

#include "Kit/Scan/Scanner.h"

#include <atomic>
#include <mutex>

// The scanners that SANE (libsane) reaches. The library is set up while a SaneScanner exists;
// its configuration folder comes from SANE_CONFIG_DIR as usual. Calls into the library are
// serialised across the process, as most backends expect.
class SaneScanner : public Scanner {
public:
    SaneScanner();
    ~SaneScanner() override;
    SaneScanner(const SaneScanner&) = delete;
    SaneScanner& operator=(const SaneScanner&) = delete;

    std::vector<ScanDevice> devices() override;
    std::optional<ScanCapabilities> capabilities(const QString& device, ScanResult* result) override;
    ScanResult scan(const QString& device, const ScanSettings& settings,
                    const std::function<void(const QImage& page)>& page) override;
    void cancel() override;

private:
    std::atomic<bool> cancelled_{false};
    std::mutex handleMutex_;
    void* handle_ = nullptr;  // the device being scanned, for cancel()
};
