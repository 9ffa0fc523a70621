/*
 * Runs a scanner dialog as a chain of blocking device calls on worker threads, with their results
 * posted back to the main queue. A search fills the device list, the chosen device is then asked
 * for its choices, and a scan hands each page to the delegate as PNG before its closing result
 * arrives. Widgets and members are touched on the main thread; a worker holds a shared scanner and
 * a guarded pointer to the controller, tested again on the main thread. The busy flag spans search
 * and query together and turns away a second search or scan, since the scanner takes one blocking
 * call at a time.
 */
#include "Kit/Scan/VyrScanWindowController.h"

#include "Kit/QZLocalize.h"
#include "Kit/Scan/SaneScanner.h"
#include "Kit/Scan/VyrScanDelegate.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "Kit/VyrQueue.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <thread>

namespace {

// Device work blocks for as long as the device takes: a thread of its own each time, so that
// the shared pools stay free.
void inBackground(std::function<void()> work) {
    // Nobody joins the thread, so the work has to own what it uses: callers capture by value. An
    // exception leaving the work would end the process.
    std::thread([work = std::move(work)] { work(); }).detach();
}

// The names most drivers give their modes, in the user's language; others as the driver has them.
QString modeTitle(const QString& mode) {
    // The lookup uses the spelling in this list, not the driver's: "gray" matches "Gray" and gets
    // the text for "Gray". The item's data keeps the driver's spelling, which the scan needs.
    for (const char* known : {"Color", "Gray", "Lineart", "Halftone"})
        if (mode.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return lc(QString::fromLatin1(known));
    return mode;
}

// Changes the shown text alone; showCapabilities() keeps the driver's name as item data. "ADF"
// becomes "Document Feeder", while "ADF Duplex" keeps its own name, so that the two can be told
// apart in the list.
QString sourceTitle(const QString& source) {
    if (source.compare(QLatin1String("Flatbed"), Qt::CaseInsensitive) == 0) return lc(QStringLiteral("Flatbed"));
    if (isFeederSource(source) && !source.contains(QLatin1String("Duplex"), Qt::CaseInsensitive))
        return lc(QStringLiteral("Document Feeder"));
    return source;
}

}  // namespace

// Builds the window but neither shows it nor searches; both wait for showWindow(). A null scanner
// selects SaneScanner.
VyrScanWindowController::VyrScanWindowController(std::shared_ptr<Scanner> scanner, QObject* parent)
    : QObject(parent), scanner_(scanner ? std::move(scanner) : std::make_shared<SaneScanner>()) {
    buildWindow();
}

VyrScanWindowController::~VyrScanWindowController() {
    // A scan still running ends; its pages have nowhere to go.
    if (busy_) scanner_->cancel();
    // The window has no parent, so the controller deletes it, and the child widgets go with it.
    // Had something else deleted it before, the QPointer would be null and this would do nothing.
    delete window_;
}

void VyrScanWindowController::buildWindow() {
    // A dialog, so that Return scans; it is never modal.
    window_ = new QDialog(nullptr);
    window_->setObjectName(QStringLiteral("scannerWindow"));
    window_->setWindowTitle(lc(QStringLiteral("Scanner")));

    deviceBox_ = new QComboBox(window_);
    deviceBox_->setObjectName(QStringLiteral("deviceBox"));
    // Gives the list a usable width while it is still empty.
    deviceBox_->setMinimumContentsLength(24);
    refreshButton_ = new QPushButton(lc(QStringLiteral("Search Again")), window_);
    refreshButton_->setObjectName(QStringLiteral("refreshButton"));
    sourceBox_ = new QComboBox(window_);
    sourceBox_->setObjectName(QStringLiteral("sourceBox"));
    resolutionBox_ = new QComboBox(window_);
    resolutionBox_->setObjectName(QStringLiteral("resolutionBox"));
    modeBox_ = new QComboBox(window_);
    modeBox_->setObjectName(QStringLiteral("modeBox"));
    scanButton_ = new QPushButton(lc(QStringLiteral("Scan")), window_);
    scanButton_->setObjectName(QStringLiteral("scanButton"));
    scanButton_->setDefault(true);
    cancelButton_ = new QPushButton(lc(QStringLiteral("Cancel")), window_);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    statusLabel_ = new QLabel(window_);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusLabel_->setWordWrap(true);

    auto* deviceRow = new QHBoxLayout;
    deviceRow->addWidget(deviceBox_, 1);
    deviceRow->addWidget(refreshButton_);
    auto* form = new QFormLayout;
    form->addRow(lc(QStringLiteral("Scanner:")), deviceRow);
    form->addRow(lc(QStringLiteral("Source:")), sourceBox_);
    form->addRow(lc(QStringLiteral("Resolution:")), resolutionBox_);
    form->addRow(lc(QStringLiteral("Mode:")), modeBox_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(scanButton_);
    auto* layout = new QVBoxLayout(window_);
    layout->addLayout(form);
    layout->addWidget(statusLabel_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(refreshButton_, &QPushButton::clicked, this, &VyrScanWindowController::refreshDevices);
    connect(scanButton_, &QPushButton::clicked, this, &VyrScanWindowController::scan);
    connect(cancelButton_, &QPushButton::clicked, this, &VyrScanWindowController::cancelScan);
    // activated comes from the user's choice, not from code. Filling the list in showDevices()
    // therefore starts no device query for the item that becomes current on the way.
    connect(deviceBox_, &QComboBox::activated, this, &VyrScanWindowController::deviceChosen);
    // Has to follow the creation of the widgets, as setBusy() reads and changes them without null
    // checks. It also sets the first state: Cancel and the empty lists disabled, Scan and Search
    // Again enabled.
    setBusy(false);
    QZLocalize::localize(window_);
}

void VyrScanWindowController::showWindow() {
    // A minimised window comes back as it was: show() and raise() leave it in the taskbar.
    if (window_->isMinimized())
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
    // refreshDevices() sets searched_ as it starts, so a search that found nothing is not repeated
    // by showing the window again; the user asks for that with the button.
    if (!searched_ && !busy_) refreshDevices();
}

QString VyrScanWindowController::status() const { return statusLabel_->text(); }

void VyrScanWindowController::setStatus(const QString& text) { statusLabel_->setText(text); }

// Derives the controls' state from the flag and the present item counts, so call it after the
// lists are filled or cleared. Source and mode need at least two items to be worth opening, the
// resolution one. Scan stays enabled without a device, and scan() then answers with the NoDevice
// text.
void VyrScanWindowController::setBusy(bool busy) {
    busy_ = busy;
    const bool haveDevice = deviceBox_->count() > 0;
    deviceBox_->setEnabled(!busy && haveDevice);
    refreshButton_->setEnabled(!busy);
    sourceBox_->setEnabled(!busy && sourceBox_->count() > 1);
    resolutionBox_->setEnabled(!busy && resolutionBox_->count() > 0);
    modeBox_->setEnabled(!busy && modeBox_->count() > 1);
    scanButton_->setEnabled(!busy);
    cancelButton_->setEnabled(busy);
}

// The item data is the device's name for the library, not its title. An empty list gives an empty
// string, which callers take as "no device".
QString VyrScanWindowController::chosenDevice() const { return deviceBox_->currentData().toString(); }

void VyrScanWindowController::refreshDevices() {
    if (busy_) return;
    searched_ = true;
    setBusy(true);
    setStatus(lc(QStringLiteral("Searching for scanners…")));
    VYR_LOG_INFO(QStringLiteral("Scanner search"));
    // The worker keeps the scanner alive through its own shared pointer, even if the controller is
    // destroyed meanwhile. The QPointer is tested in the posted function, on the thread where the
    // controller lives, so that it cannot vanish between test and use.
    QPointer<VyrScanWindowController> self(this);
    std::shared_ptr<Scanner> scanner = scanner_;
    inBackground([self, scanner] {
        auto found = scanner->devices();
        VyrQueue::main([self, found = std::move(found)]() mutable {
            if (self) self->showDevices(std::move(found));
        }, true);
    });
}

void VyrScanWindowController::showDevices(std::vector<ScanDevice> devices) {
    // Read before clear(), which drops the current item. If the earlier device is found again, it
    // stays chosen: with "b" chosen before and "a", "b" found now, findData() gives 1. Otherwise
    // the first item added stays current.
    const QString previous = chosenDevice();
    devices_ = std::move(devices);
    deviceBox_->clear();
    for (const ScanDevice& device : devices_) deviceBox_->addItem(device.title(), device.name);
    const int again = deviceBox_->findData(previous);
    if (again >= 0) deviceBox_->setCurrentIndex(again);
    VYR_LOG_INFO(QStringLiteral("Scanners found: %1").arg(devices_.size()));
    // Listeners see the new devices() here while isBusy() still answers true; the search ends
    // below, or goes on into the query for the device's choices.
    emit devicesChanged();
    if (devices_.empty()) {
        // The choices belonged to a device that is gone. They are cleared before setBusy(), which
        // disables the lists by their counts.
        sourceBox_->clear();
        resolutionBox_->clear();
        modeBox_->clear();
        setBusy(false);
        setStatus(lc(QStringLiteral("No scanner found.")));
        return;
    }
    // Called directly, as a selection made by code does not emit activated.
    deviceChosen();
}

// Does not test busy_, because showDevices() comes here with the flag still set from the search.
// For the user's own choice the disabled list does the guarding.
void VyrScanWindowController::deviceChosen() {
    const QString device = chosenDevice();
    if (device.isEmpty()) return;
    setBusy(true);
    setStatus(QString());
    QPointer<VyrScanWindowController> self(this);
    std::shared_ptr<Scanner> scanner = scanner_;
    inBackground([self, scanner, device] {
        ScanResult result;
        auto caps = scanner->capabilities(device, &result);
        VyrQueue::main([self, device, caps, result] {
            if (self) self->showCapabilities(device, caps, result);
        }, true);
    });
}

void VyrScanWindowController::showCapabilities(const QString& device, std::optional<ScanCapabilities> caps,
                                               ScanResult result) {
    // Cleared in any case, so that a device that cannot be opened does not show the choices of the
    // one before.
    sourceBox_->clear();
    resolutionBox_->clear();
    modeBox_->clear();
    if (caps) {
        for (const QString& source : caps->sources) sourceBox_->addItem(sourceTitle(source), source);
        // findData() gives -1 for a value that is not listed, and the maximum with 0 turns that
        // into the first item. With an empty list there is nothing to select and the index stays
        // -1.
        sourceBox_->setCurrentIndex(std::max(0, sourceBox_->findData(caps->source)));
        for (int dpi : caps->resolutions) resolutionBox_->addItem(lc(QStringLiteral("%1 dpi")).arg(dpi), dpi);
        // 300 dpi reads well and keeps pages small; else the device's own value.
        int chosen = resolutionBox_->findData(300);
        // With 75, 150 and 600 offered and 150 set in the device, 300 is not found and 150 gives
        // index 1. If the device's value is not listed either, the first and so lowest resolution
        // is taken.
        if (chosen < 0) chosen = resolutionBox_->findData(caps->resolution);
        resolutionBox_->setCurrentIndex(std::max(0, chosen));
        for (const QString& mode : caps->modes) modeBox_->addItem(modeTitle(mode), mode);
        modeBox_->setCurrentIndex(std::max(0, modeBox_->findData(caps->mode)));
    }
    setBusy(false);
    // After setBusy(), and only on failure: the status was emptied when the query began, so
    // success leaves it blank.
    if (!caps) setStatus(message(result.error, result.detail));
    VYR_LOG_DEBUG(QStringLiteral("Scanner %1: %2 sources, %3 resolutions, %4 modes")
                      .arg(device)
                      .arg(sourceBox_->count())
                      .arg(resolutionBox_->count())
                      .arg(modeBox_->count()));
    emit capabilitiesChanged();
}

void VyrScanWindowController::scan() {
    if (busy_) return;
    const QString device = chosenDevice();
    if (device.isEmpty()) {
        setStatus(message(ScanError::NoDevice, QString()));
        // Callers waiting for scanFinished get their answer here too, although no worker was
        // started; the signal is then emitted before scan() returns.
        emit scanFinished({ScanError::NoDevice, QString(), 0});
        return;
    }
    // Read on the main thread before the worker starts, since widgets may not be used elsewhere.
    // An empty list gives an empty string or 0, which ScanSettings takes as "keep the device's own
    // value".
    const ScanSettings settings{sourceBox_->currentData().toString(), resolutionBox_->currentData().toInt(),
                                modeBox_->currentData().toString()};
    VYR_LOG_INFO(QStringLiteral("Manual scan on %1: %2, %3 dpi, %4")
                     .arg(device, settings.source)
                     .arg(settings.resolution)
                     .arg(settings.mode));
    pagesOfScan_ = 0;
    setBusy(true);
    setStatus(lc(QStringLiteral("Scanning…")));
    QPointer<VyrScanWindowController> self(this);
    std::shared_ptr<Scanner> scanner = scanner_;
    inBackground([self, scanner, device, settings] {
        // This callback runs on the worker. The page is encoded here, which keeps PNG compression
        // off the main thread, and what is posted owns its bytes, so it does not depend on the
        // image once the callback returns.
        const ScanResult result = scanner->scan(device, settings, [self](const QImage& page) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            page.save(&buffer, "PNG");
            VyrQueue::main([self, png] {
                if (self) self->deliverPage(png);
            }, true);
        });
        // After the pages: the main queue keeps the order of what was posted to it.
        VyrQueue::main([self, result] {
            if (self) self->finishScan(result);
        }, true);
    });
}

void VyrScanWindowController::cancelScan() {
    if (!busy_) return;
    VYR_LOG_INFO(QStringLiteral("Manual cancel scan"));
    // Just a request: the window stays busy until the worker's scan() returns and finishScan()
    // runs. Pages already posted still reach the delegate.
    scanner_->cancel();
}

void VyrScanWindowController::deliverPage(const QByteArray& png) {
    // Counted before the text is set, so the first page shows as 1. This count serves the progress
    // text; finishScan() shows the count from the result.
    ++pagesOfScan_;
    setStatus(lc(QStringLiteral("Scanning… %1 pages")).arg(pagesOfScan_));
    // The delegate is optional and not owned. It has to be reset with setDelegate() before it is
    // destroyed.
    if (delegate_) delegate_->handleScanData(png);
}

void VyrScanWindowController::finishScan(const ScanResult& result) {
    // The window is idle again before scanFinished goes out, so a listener may start the next scan
    // straight from the signal.
    setBusy(false);
    if (result.ok())
        setStatus(result.pages == 1 ? lc(QStringLiteral("One page scanned."))
                                    : lc(QStringLiteral("%1 pages scanned.")).arg(result.pages));
    else
        setStatus(message(result.error, result.detail));
    VYR_LOG_INFO(QStringLiteral("Scan ended: %1 pages%2")
                     .arg(result.pages)
                     .arg(result.ok() ? QString() : QStringLiteral(", ") + result.detail));
    emit scanFinished(result);
}

QString VyrScanWindowController::message(ScanError error, const QString& detail) {
    // Without a default branch, a compiler that checks enum switches can point out a new ScanError
    // that has no text. The return after the switch covers values outside the enum.
    switch (error) {
        case ScanError::None: return {};
        case ScanError::NoDevice: return lc(QStringLiteral("No scanner is available."));
        case ScanError::Busy: return lc(QStringLiteral("The scanner is in use by another program."));
        case ScanError::Jammed: return lc(QStringLiteral("The paper is jammed in the scanner."));
        case ScanError::CoverOpen: return lc(QStringLiteral("The scanner's cover is open."));
        case ScanError::NoDocuments: return lc(QStringLiteral("There is no paper in the document feeder."));
        case ScanError::Cancelled: return lc(QStringLiteral("The scan was cancelled."));
        case ScanError::AccessDenied: return lc(QStringLiteral("Quillo may not use this scanner."));
        // The one text that carries the library's own words; for the other errors the detail is
        // dropped here.
        case ScanError::Failed: return lc(QStringLiteral("The scan failed: %1")).arg(detail);
    }
    return {};
}
