#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A scanner as the scanning library names it ("test:0", "epson2:libusb:001:004").
struct ScanDevice {
    QString name;
    QString vendor;
    QString model;
    QString type;

    // "Vendor Model", else the name.
    QString title() const;
};

// What a device offers. Empty lists: the device has no such choice.
struct ScanCapabilities {
    QStringList sources;   // "Flatbed", "Automatic Document Feeder", ...
    std::vector<int> resolutions;  // dots per inch, ascending
    QStringList modes;     // "Color", "Gray", "Lineart", ...
    // The device's values when it was opened.
    QString source;
    int resolution = 0;
    QString mode;
};

// The choices of one scan; an empty text or 0 keeps the device's own value.
struct ScanSettings {
    QString source;
    int resolution = 0;
    QString mode;
};

// Why a scan or a device query ended without its result.
enum class ScanError {
    None,
    NoDevice,      // no such device, or it went away
    Busy,          // another program uses it
    Jammed,        // paper jam in the feeder
    CoverOpen,
    NoDocuments,   // the feeder is empty
    Cancelled,
    AccessDenied,
    Failed,        // anything else; the detail says what
};

struct ScanResult {
    ScanError error = ScanError::None;
    // The library's own words for a failure.
    QString detail;
    int pages = 0;
    bool ok() const { return error == ScanError::None; }
};

// Whether a source feeds sheets one after the other (every page is scanned, not one).
bool isFeederSource(const QString& source);
