/*
 * Drives the scan window through its own widgets, against SANE's test backend or a fake scanner.
 * The fixture opens the window, runs the event loop until the device search and the capabilities
 * have come in, and the tests then set combo boxes and click buttons. Results return on two paths:
 * pages go through the delegate into the collector, and the outcome comes with the scanFinished
 * signal. The waits pump events instead of sleeping, because the window is updated on the thread
 * that runs the test.
 */
#include "Kit/Scan/VyrScanDelegate.h"
#include "Kit/Scan/VyrScanWindowController.h"
#include "support/FakeScanner.h"
#include "support/PumpEvents.h"
#include "support/SaneTestBackend.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Decodes each page it is handed and keeps it in order of arrival. The thread flag is and-ed with
// its former value, so one call off the main thread leaves it false, whatever later calls do.
struct PageCollector : VyrScanDelegate {
    void handleScanData(const QByteArray& data) override {
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
        pages << QImage::fromData(data);
    }
    QList<QImage> pages;
    bool onMainThread = true;
};

class ScanWindowTest : public ::testing::Test {
protected:
    // Returns once a first search has been shown and, if it found a device, its capabilities too.
    // A failed ASSERT in here leaves this helper, not the test that called it.
    void open(std::shared_ptr<Scanner> scanner) {
        controller = std::make_unique<VyrScanWindowController>(std::move(scanner));
        controller->setDelegate(&collector);
        // Counted in the fixture: the window goes on sending these after open() returns.
        QObject::connect(controller.get(), &VyrScanWindowController::capabilitiesChanged,
                         [this] { ++capabilitiesRead; });
        // Both counters are connected before showWindow(), so a signal sent during that call is
        // counted as well.
        QObject::connect(controller.get(), &VyrScanWindowController::devicesChanged,
                         [this] { ++searchesShown; });
        controller->showWindow();
        ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return searchesShown > 0; }));
        // Without a device there are no capabilities to wait for, and the wait would run into its
        // time limit.
        if (!controller->devices().empty()) {
            ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return capabilitiesRead > 0; }));
        }
    }
    template <class T>
    T* child(const char* name) const {
        // Finds a widget by its object name and gives null if none matches. The tests use the
        // result unchecked, so a widget renamed in the window must be renamed here too.
        return controller->window()->findChild<T*>(QLatin1String(name));
    }
    void choose(const char* box, const QVariant& data) {
        auto* combo = child<QComboBox>(box);
        // Items are picked by their data, not by the text shown. findData() gives -1 when nothing
        // matches, which fails here before the selection is touched.
        const int index = combo->findData(data);
        ASSERT_GE(index, 0) << box;
        combo->setCurrentIndex(index);
    }
    ScanResult pressScan() {
        std::optional<ScanResult> finished;
        auto connection = QObject::connect(controller.get(), &VyrScanWindowController::scanFinished,
                                           [&](const ScanResult& r) { finished = r; });
        child<QPushButton>("scanButton")->click();
        EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return finished.has_value(); }, 30000));
        // The slot writes to a local of this function, so it must be disconnected before
        // returning; a later scan would otherwise write to a variable that is gone.
        QObject::disconnect(connection);
        // If no end was signalled in time, callers still get a result, one that matches none of
        // the outcomes they expect.
        return finished.value_or(ScanResult{ScanError::Failed, "no end", 0});
    }
    void TearDown() override {
        controller.reset();
        fixtures::drainEvents();
    }

    // Declared before the controller and so destroyed after it, since the controller is given its
    // address as delegate.
    PageCollector collector;
    std::unique_ptr<VyrScanWindowController> controller;
    int searchesShown = 0;
    int capabilitiesRead = 0;
};

}  // namespace

TEST_F(ScanWindowTest, TestBackendScansFromFlatbedAndFeeder) {
    fixtures::SaneTestBackend backend;
    ASSERT_TRUE(backend.isValid());
    backend.install();
    open(nullptr);  // the machine's SANE, which sees the test device only
    auto* devices = child<QComboBox>("deviceBox");
    ASSERT_EQ(devices->count(), 1);
    EXPECT_EQ(devices->currentText(), "Noname frontend-tester");
    EXPECT_EQ(child<QComboBox>("sourceBox")->count(), 2);
    // The window starts at 300 although the test device reports 50 as its current resolution, a
    // value that is not among the steps offered.
    EXPECT_EQ(child<QComboBox>("resolutionBox")->currentData().toInt(), 300);
    EXPECT_EQ(child<QComboBox>("modeBox")->currentText(), "Gray");

    choose("resolutionBox", 75);
    EXPECT_TRUE(pressScan().ok()) << controller->status().toStdString();
    ASSERT_EQ(collector.pages.size(), 1);
    // The test page is 80 mm wide: 80 / 25.4 * 75 is about 236 pixels.
    EXPECT_NEAR(collector.pages[0].width(), 236, 1);
    EXPECT_EQ(controller->status(), "One page scanned.");

    choose("sourceBox", "Automatic Document Feeder");
    EXPECT_EQ(pressScan().pages, 10);
    // The collector is not emptied between the scans: 1 page from the flatbed and 10 from the
    // feeder.
    EXPECT_EQ(collector.pages.size(), 11);
    EXPECT_TRUE(collector.onMainThread);
    EXPECT_EQ(controller->status(), "10 pages scanned.");
}

TEST_F(ScanWindowTest, ChoicesReachTheScanner) {
    auto scanner = std::make_shared<fixtures::FakeScanner>();
    open(scanner);
    // The label differs from the data: the window shows "Document Feeder", while "ADF" is what the
    // scanner must be given.
    EXPECT_EQ(child<QComboBox>("sourceBox")->itemText(1), "Document Feeder");
    choose("sourceBox", "ADF");
    choose("resolutionBox", 600);
    choose("modeBox", "Color");
    scanner->pages = 3;
    EXPECT_EQ(pressScan().pages, 3);
    EXPECT_EQ(scanner->lastDevice, "fake:0");
    EXPECT_EQ(scanner->lastSettings.source, "ADF");
    EXPECT_EQ(scanner->lastSettings.resolution, 600);
    EXPECT_EQ(scanner->lastSettings.mode, "Color");
    EXPECT_EQ(collector.pages.size(), 3);
}

TEST_F(ScanWindowTest, FailuresShowInTheWindow) {
    struct Case {
        ScanError error;
        int pages;
        const char* shown;
    };
    auto scanner = std::make_shared<fixtures::FakeScanner>();
    open(scanner);
    // The same jam is tried with 0 and 2 pages to show that pages already delivered do not change
    // the message. The text after the colon in the last case is the detail that the fake scanner
    // supplies.
    for (const Case c : {Case{ScanError::Jammed, 0, "The paper is jammed in the scanner."},
                         Case{ScanError::Jammed, 2, "The paper is jammed in the scanner."},
                         Case{ScanError::NoDocuments, 0, "There is no paper in the document feeder."},
                         Case{ScanError::Failed, 0, "The scan failed: device says no"}}) {
        collector.pages.clear();
        scanner->failure = c.error;
        scanner->pages = c.pages;
        EXPECT_EQ(pressScan().error, c.error);
        EXPECT_EQ(controller->status(), c.shown);
        // Pages scanned before the failure still arrive.
        EXPECT_EQ(collector.pages.size(), c.pages);
        // The cases share one window, and click() does nothing on a disabled button, so the next
        // case depends on this.
        EXPECT_TRUE(child<QPushButton>("scanButton")->isEnabled());
    }
}

TEST_F(ScanWindowTest, CancelEndsARunningScan) {
    auto scanner = std::make_shared<fixtures::FakeScanner>();
    scanner->holdUntilCancelled = true;
    open(scanner);
    bool finished = false;
    QObject::connect(controller.get(), &VyrScanWindowController::scanFinished, [&] { finished = true; });
    child<QPushButton>("scanButton")->click();
    // Checked before any event is pumped: the click itself must mark the window busy and disable
    // the button.
    EXPECT_TRUE(controller->isBusy());
    EXPECT_FALSE(child<QPushButton>("scanButton")->isEnabled());
    // Waiting for a first page makes sure that the cancel meets a scan already under way.
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return collector.pages.size() == 1; }));
    child<QPushButton>("cancelButton")->click();
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return finished; }));
    EXPECT_EQ(controller->status(), "The scan was cancelled.");
    EXPECT_FALSE(controller->isBusy());
}

TEST_F(ScanWindowTest, NoScannerFoundThenOneIsPluggedIn) {
    auto scanner = std::make_shared<fixtures::FakeScanner>();
    scanner->found.clear();
    open(scanner);
    EXPECT_EQ(controller->status(), "No scanner found.");
    // Scanning without a device must still end with scanFinished; otherwise pressScan() would wait
    // out its time and return Failed.
    EXPECT_EQ(pressScan().error, ScanError::NoDevice);
    EXPECT_EQ(controller->status(), "No scanner is available.");
    EXPECT_TRUE(collector.pages.isEmpty());

    // The search runs again on demand.
    scanner->found = {{"fake:1", "Acme", "Feeder 2", "sheetfed scanner"}};
    bool caps = false;
    QObject::connect(controller.get(), &VyrScanWindowController::capabilitiesChanged, [&] { caps = true; });
    child<QPushButton>("refreshButton")->click();
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return caps; }));
    // One search came from opening the window, the other from the refresh button.
    EXPECT_EQ(scanner->searches, 2);
    EXPECT_EQ(child<QComboBox>("deviceBox")->currentText(), "Acme Feeder 2");
    EXPECT_EQ(pressScan().pages, 1);
}

TEST_F(ScanWindowTest, OpeningAgainBringsAMinimisedWindowBack) {
    open(std::make_shared<fixtures::FakeScanner>());
    controller->window()->showMinimized();
    ASSERT_TRUE(controller->window()->isMinimized());
    controller->showWindow();
    // Qt counts a minimised window as visible, so the visibility check alone would not show that
    // it came back.
    EXPECT_FALSE(controller->window()->isMinimized());
    EXPECT_TRUE(controller->window()->isVisible());
}
