#pragma once

#include "Kit/Scan/ScanDevice.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class Scanner;
class VyrScanDelegate;

// The scanner window: the devices found (searched again on demand), the source (flatbed or
// feeder, where the device has both), the resolution and the colour mode, and Scan. Searching
// and scanning run off the main thread; each page reaches the delegate on the main thread as
// it is scanned, every page of the feeder included. Failures show in the window's status line.
class VyrScanWindowController : public QObject {
    Q_OBJECT
public:
    // With the machine's scanners (SANE), or the scanner given.
    explicit VyrScanWindowController(std::shared_ptr<Scanner> scanner = nullptr, QObject* parent = nullptr);
    ~VyrScanWindowController() override;

    QWidget* window() const { return window_; }
    VyrScanDelegate* delegate() const { return delegate_; }
    void setDelegate(VyrScanDelegate* delegate) { delegate_ = delegate; }

    // Shows the window in front, also when it was minimised; the first showing searches for
    // devices.
    void showWindow();

    const std::vector<ScanDevice>& devices() const { return devices_; }
    bool isBusy() const { return busy_; }
    // The status line's text.
    QString status() const;

    // The text for a failure of the device.
    static QString message(ScanError error, const QString& detail);

public slots:
    // Searches for devices again, off the main thread.
    void refreshDevices();
    // Scans with the window's choices, off the main thread.
    void scan();
    void cancelScan();

signals:
    // The device list has been filled (after a search) or the device's choices were read.
    void devicesChanged();
    void capabilitiesChanged();
    // A scan ended: its pages were handed over (pages counts them) or it failed.
    void scanFinished(const ScanResult& result);

private:
    void buildWindow();
    void deviceChosen();
    void showDevices(std::vector<ScanDevice> devices);
    void showCapabilities(const QString& device, std::optional<ScanCapabilities> caps, ScanResult result);
    void deliverPage(const QByteArray& png);
    void finishScan(const ScanResult& result);
    void setBusy(bool busy);
    void setStatus(const QString& text);
    QString chosenDevice() const;

    std::shared_ptr<Scanner> scanner_;
    VyrScanDelegate* delegate_ = nullptr;
    QPointer<QWidget> window_;
    QComboBox* deviceBox_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    QComboBox* sourceBox_ = nullptr;
    QComboBox* resolutionBox_ = nullptr;
    QComboBox* modeBox_ = nullptr;
    QPushButton* scanButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    std::vector<ScanDevice> devices_;
    bool searched_ = false;
    bool busy_ = false;
    int pagesOfScan_ = 0;
};
