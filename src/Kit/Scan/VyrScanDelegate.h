#pragma once

#include <QByteArray>

// Who takes the scanner window's pages: one call per scanned page, on the main thread, with
// the page as image data (PNG).
class VyrScanDelegate {
public:
    virtual ~VyrScanDelegate() = default;
    virtual void handleScanData(const QByteArray& data) = 0;
};
