#include "Kit/Scan/SaneScanner.h"
#include "support/SaneTestBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <sys/wait.h>

using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

// SANE's test backend, alone in a configuration of the test's own.
class SaneScannerTest : public ::testing::Test {
protected:
    void useBackend(const QMap<QString, QString>& options = {}) {
        backend = std::make_unique<fixtures::SaneTestBackend>(options);
        ASSERT_TRUE(backend->isValid());
        backend->install();
        scanner = std::make_unique<SaneScanner>();
    }
    void TearDown() override {
        scanner.reset();
        backend.reset();
    }

    std::unique_ptr<fixtures::SaneTestBackend> backend;
    std::unique_ptr<SaneScanner> scanner;
};

}  // namespace

TEST_F(SaneScannerTest, FindsTheTestDeviceAndWhatItOffers) {
    useBackend();
    const auto devices = scanner->devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, "test:0");
    EXPECT_EQ(devices[0].title(), "Noname frontend-tester");

    ScanResult result;
    const auto caps = scanner->capabilities("test:0", &result);
    ASSERT_TRUE(caps) << result.detail.toStdString();
    EXPECT_EQ(caps->sources, QStringList({"Flatbed", "Automatic Document Feeder"}));
    EXPECT_EQ(caps->modes, QStringList({"Gray", "Color"}));
    // The device takes 1 to 1200 dpi: the usual steps within.
    EXPECT_THAT(caps->resolutions, ElementsAre(75, 100, 150, 200, 300, 400, 600, 1200));
    EXPECT_EQ(caps->source, "Flatbed");
    EXPECT_EQ(caps->mode, "Gray");
    EXPECT_EQ(caps->resolution, 50);
}

TEST_F(SaneScannerTest, FlatbedGivesOnePageFeederEveryPage) {
    useBackend();
    std::vector<QImage> pages;
    auto keep = [&](const QImage& page) { pages.push_back(page); };

    ScanResult flatbed = scanner->scan("test:0", {"Flatbed", 75, "Gray"}, keep);
    ASSERT_TRUE(flatbed.ok()) << flatbed.detail.toStdString();
    EXPECT_EQ(flatbed.pages, 1);
    ASSERT_EQ(pages.size(), 1u);
    // 80 x 100 mm at 75 dpi, black, with its resolution.
    EXPECT_NEAR(pages[0].width(), 236, 1);
    EXPECT_NEAR(pages[0].height(), 295, 1);
    EXPECT_EQ(pages[0].format(), QImage::Format_Grayscale8);
    EXPECT_EQ(qGray(pages[0].pixel(10, 10)), 0);
    EXPECT_NEAR(pages[0].dotsPerMeterX() * 0.0254, 75, 0.5);

    pages.clear();
    // The test feeder is empty after ten sheets, which ends the batch without an error.
    ScanResult feeder = scanner->scan("test:0", {"Automatic Document Feeder", 50, "Color"}, keep);
    ASSERT_TRUE(feeder.ok()) << feeder.detail.toStdString();
    EXPECT_EQ(feeder.pages, 10);
    ASSERT_EQ(pages.size(), 10u);
    EXPECT_EQ(pages[3].format(), QImage::Format_RGB888);
}

TEST_F(SaneScannerTest, FailuresOfTheDeviceAreTold) {
    struct Case {
        const char* status;
        ScanError error;
    };
    // Each case in a fresh run of this test: the test backend takes its configuration only once
    // per process after it has reported a failure.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The backend cancels its reader thread asynchronously; when that lands while the thread,
    // just started, is in the allocator, the cancel waits for it for ever. Such a run ends
    // with kHung from a watchdog of its own and is made again.
    constexpr int kHung = 2;
    constexpr int kAttempts = 4;
    static int status = 0;
    const auto endedRightOrHung = [](int exit) {
        status = exit;
        return WIFEXITED(exit) && (WEXITSTATUS(exit) == 0 || WEXITSTATUS(exit) == kHung);
    };
    for (const Case c : {Case{"SANE_STATUS_JAMMED", ScanError::Jammed},
                         Case{"SANE_STATUS_COVER_OPEN", ScanError::CoverOpen},
                         Case{"SANE_STATUS_NO_DOCS", ScanError::NoDocuments},
                         Case{"SANE_STATUS_DEVICE_BUSY", ScanError::Busy},
                         Case{"SANE_STATUS_IO_ERROR", ScanError::Failed}}) {
        SCOPED_TRACE(c.status);
        int attempt = 0;
        do {
            EXPECT_EXIT(
                {
                    std::thread([] {
                        std::this_thread::sleep_for(std::chrono::seconds(10));
                        std::_Exit(kHung);
                    }).detach();
                    useBackend({{"read-status-code", QString("\"%1\"").arg(c.status)}});
                    int pages = 0;
                    const ScanResult result = scanner->scan("test:0", {}, [&](const QImage&) { ++pages; });
                    const bool right = result.error == c.error && !result.detail.isEmpty() && pages == 0;
                    if (!right)
                        std::fprintf(stderr, "error %d, detail \"%s\", %d pages\n", int(result.error),
                                     qPrintable(result.detail), pages);
                    std::fflush(stderr);
                    std::_Exit(right ? 0 : 1);
                },
                endedRightOrHung, "");
        } while (WIFEXITED(status) && WEXITSTATUS(status) == kHung && ++attempt < kAttempts);
        EXPECT_LT(attempt, kAttempts) << "the backend hung in every run";
    }
}

TEST_F(SaneScannerTest, DeviceThatIsNotThere) {
    useBackend();
    ScanResult result;
    EXPECT_FALSE(scanner->capabilities("test:7", &result));
    EXPECT_EQ(result.error, ScanError::NoDevice);
    EXPECT_EQ(scanner->scan("test:7", {}, [](const QImage&) {}).error, ScanError::NoDevice);
}

TEST_F(SaneScannerTest, CancelFromAnotherThreadEndsTheFeedersBatch) {
    useBackend();
    int pages = 0;
    const ScanResult result = scanner->scan("test:0", {"Automatic Document Feeder", 50, "Gray"},
                                            [&](const QImage&) {
                                                if (++pages == 2) std::thread([this] { scanner->cancel(); }).join();
                                            });
    EXPECT_EQ(result.error, ScanError::Cancelled);
    EXPECT_EQ(result.pages, 2);
    EXPECT_EQ(pages, 2);
}
