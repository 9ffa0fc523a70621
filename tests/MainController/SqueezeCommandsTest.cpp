#include "ChainFixture.h"

#include "Common/UserNotificationCenter.h"
#include "MainController/MainViewController.h"
#include "MainController/QueueTestSupport.h"
#include "MainController/Squeeze/SqueezeReport.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/Image.h"
#include "Platform/StringTable.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "SmartPDF/SmartPDFPage.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"
#include "support/FakeNotificationServer.h"
#include "support/PdfBuilder.h"
#include "support/PrivateSessionBus.h"
#include "support/PumpEvents.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRandomGenerator>
#include <QTimer>

#include <gtest/gtest.h>

using fixtures::drainEvents;
using fixtures::pumpEventsUntil;

namespace {

// A scan-like page: 1200 x 900 pixels shown at 300 dpi, with noise that no encoder squeezes
// away, so every mode changes the document's size.
Platform::Image scan(int seed) {
    QImage image(1200, 900, QImage::Format_RGB32);
    QRandomGenerator random(quint32(seed + 1));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = 160 + int(random.bounded(60));
            line[x] = qRgb(grey, grey - x % 40, grey - y % 30);
        }
    }
    return Platform::Image(image, QSizeF(288, 216));
}

class SqueezeCommandsTest : public ChainFixture {
protected:

    QStringList addScans(int count) {
        QStringList ids;
        for (int i = 0; i < count; ++i) ids << manager->insertImage(scan(i), SmartPDFPageMeta());
        drainEvents();
        return ids;
    }
    // The menu item of a mode, as the pop-up hands it over.
    void apply(const QVariant& data) {
        QAction item;
        item.setData(data);
        controller->doSqueezeParam(&item);
    }
    QSize imagePixels(int index) const {
        const auto page = manager->page(index);
        const auto images = page ? page->extractImages() : std::vector<Platform::Image>();
        return images.empty() ? QSize() : images.front().bitmap().size();
    }
};

// Each page gets a task of its own and the summary waits for them all; the same mode chosen
// again still rebuilds every page; the status row shows the size the batch left.
TEST_F(SqueezeCommandsTest, OneTaskPerPageThenTheSummary) {
    controller->show();
    const QStringList ids = addScans(3);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        queuetest::ScopedLogProbe log;
        std::vector<std::shared_ptr<SmartPDFPage>> pages;
        for (int i = 0; i < 3; ++i) pages.push_back(manager->page(i));

        apply(QStringLiteral("strong"));
        ASSERT_TRUE(finish());
        drainEvents();

        EXPECT_EQ(log->indexOf(VyrLogLevelInfo, "Manual apply chosen squeeze"), 0);
        int scheduled = -1;
        for (const QString& id : ids) {
            const int at = log->indexOf(VyrLogLevelInfo, "Schedule Squeeze for page " + id);
            EXPECT_GT(at, scheduled) << "pages are scheduled in page order";
            scheduled = at;
        }
        int taskEnds = 0;
        int lastTaskEnd = -1;
        const auto lines = log->lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].message == "Task end: File Size Reduction") {
                ++taskEnds;
                lastTaskEnd = int(i);
            }
        EXPECT_EQ(taskEnds, 3);
        EXPECT_GT(log->indexOf(VyrLogLevelDebug, "Task barrier start: Summarize"), lastTaskEnd);

        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(manager->page(i), pages[i]) << "page " << i << " was not rebuilt";
            const auto meta = manager->meta(i);
            ASSERT_TRUE(meta && meta->squeeze);
            EXPECT_EQ(meta->squeeze->id(), "strong");
            EXPECT_EQ(imagePixels(i), QSize(288, 216)) << "72 dpi";
        }
        EXPECT_EQ(controller->statusLabel()->text(),
                  Platform::ByteCountFormatter::fileSize(manager->documentBytes()));
    }
}

struct NoModeCase {
    const char* name;
    QVariant data;
};

class SqueezeNoModeTest : public SqueezeCommandsTest,
                          public ::testing::WithParamInterface<NoModeCase> {};

// "original", an id of no mode and an item without a text id all mean no mode: every page is
// built from its original again, at its full resolution.
TEST_P(SqueezeNoModeTest, RebuildsEveryPageFromItsOriginal) {
    addScans(2);
    apply(QStringLiteral("strong"));
    ASSERT_TRUE(finish());
    ASSERT_EQ(imagePixels(0), QSize(288, 216));

    apply(GetParam().data);
    ASSERT_TRUE(finish());
    for (int i = 0; i < 2; ++i) {
        const auto meta = manager->meta(i);
        ASSERT_TRUE(meta);
        EXPECT_FALSE(meta->squeeze);
        EXPECT_EQ(imagePixels(i), QSize(1200, 900));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Items, SqueezeNoModeTest,
    ::testing::Values(NoModeCase{"Original", QStringLiteral("original")},
                      NoModeCase{"UnknownId", QStringLiteral("no-such-mode")},
                      NoModeCase{"NoId", QVariant()}, NoModeCase{"NotText", QVariant(42)}),
    [](const auto& info) { return std::string(info.param.name); });

// The page tasks wait for the main thread first: a page removed before that is skipped without
// a word, the others are squeezed and the summary still comes.
TEST_F(SqueezeCommandsTest, PageRemovedBeforeItsTaskRuns) {
    queuetest::ScopedLogProbe log;
    const QStringList ids = addScans(3);
    apply(QStringLiteral("medium"));
    manager->deletePage(1);
    ASSERT_TRUE(finish());

    ASSERT_EQ(manager->pdfDoc()->pageCount(), 2);
    EXPECT_EQ(manager->index(ids[1]), SmartPDFNotFound);
    for (int i = 0; i < 2; ++i) {
        const auto meta = manager->meta(i);
        ASSERT_TRUE(meta && meta->squeeze);
        EXPECT_EQ(meta->squeeze->id(), "medium");
    }
    bool reported = false;
    for (const auto& line : log->lines()) {
        reported |= line.message.startsWith("New data ");
        EXPECT_NE(line.level, unsigned(VyrLogLevelWarning)) << line.message.toStdString();
    }
    EXPECT_TRUE(reported);
}

// The menu offers the modes of the global list, in its order, with their localised titles,
// and follows an edit of the list.
TEST_F(SqueezeCommandsTest, MenuListsTheGlobalModes) {
    const SmartPDFSqueezeModeList saved = squeezeModes();
    ASSERT_TRUE(Platform::StringTable::main().load("de"));
    setSqueezeModes({SmartPDFSqueezeMode::create(100, 40, SmartPDFSqueezeColors::graytones,
                                                 SmartPDFSqueezeMethod::best,
                                                 QStringLiteral("mine"), QStringLiteral("Mine")),
                     SmartPDFSqueezeMode::create(72, 25, SmartPDFSqueezeColors::colors,
                                                 SmartPDFSqueezeMethod::best,
                                                 QStringLiteral("strong"),
                                                 QStringLiteral("Strong Compression"))});
    auto entries = [&] {
        std::unique_ptr<QMenu> menu(controller->squeezeMenu());
        QStringList shown;
        for (QAction* item : menu->actions())
            shown << item->text() + "=" + item->data().toString();
        return shown;
    };
    EXPECT_EQ(entries(), QStringList({"Mine=mine", "Starke Kompression=strong"}));

    modifySqueezeModes([](SmartPDFSqueezeModeList& modes) { std::swap(modes[0], modes[1]); });
    EXPECT_EQ(entries(), QStringList({"Starke Kompression=strong", "Mine=mine"}));

    Platform::StringTable::main().load(Platform::StringTable::baseLanguage);
    setSqueezeModes(saved);
}

// Without the document window around it the command shows nothing.
TEST_F(SqueezeCommandsTest, NoMenuOutsideTheDocumentWindow) {
    queuetest::ScopedLogProbe log;
    bool popped = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popped = true;
            popup->close();
        }
    });
    controller->doSqueeze();
    drainEvents();
    EXPECT_FALSE(popped);
    EXPECT_TRUE(log->contains("Manual open squeeze menu"));
}

TEST(SqueezeReportTest, TheLargerOfTheLoadedAndThePreviousSizeIsTheReference) {
    EXPECT_DOUBLE_EQ(*SqueezeReport::percent(700, 1000, 500), 70);
    EXPECT_DOUBLE_EQ(*SqueezeReport::percent(700, 500, 1000), 70);
    // Nothing to compare with: no report rather than a division by zero.
    EXPECT_FALSE(SqueezeReport::percent(700, 0, 0));
    EXPECT_FALSE(SqueezeReport::subtitle(700, 0, 0));
}

struct PercentCase {
    const char* name;
    qint64 newBytes;  // of 1 000 000 bytes before
    const char* subtitle;  // none: no notification
};

// The report goes to the desktop's notification service: a fake one on a bus of the test's own.
class SqueezeReportOnTheDesktop : public SqueezeCommandsTest {
protected:
    void SetUp() override {
        if (!bus.isValid()) GTEST_SKIP() << bus.error().toStdString();
        SqueezeCommandsTest::SetUp();
        server = std::make_unique<fixtures::FakeNotificationServer>(bus.connect("server"));
        ASSERT_TRUE(server->isValid());
        center = std::make_unique<UserNotificationCenter>(bus.connect("client"));
        UserNotificationCenter::setDefaultUserNotificationCenter(center.get());
    }
    void TearDown() override {
        UserNotificationCenter::setDefaultUserNotificationCenter(nullptr);
        if (controller) SqueezeCommandsTest::TearDown();
    }

    fixtures::PrivateSessionBus bus;
    std::unique_ptr<fixtures::FakeNotificationServer> server;
    std::unique_ptr<UserNotificationCenter> center;
};

class SqueezeNotificationTest : public SqueezeReportOnTheDesktop,
                                public ::testing::WithParamInterface<PercentCase> {};

TEST_P(SqueezeNotificationTest, PercentRule) {
    // A small loaded document, so the size before the command is the reference.
    ASSERT_TRUE(manager->load(fixtures::textPdf({"one page"})));
    ASSERT_LT(manager->originalBytes(), 1000000);
    manager->setDocumentBytes(GetParam().newBytes);
    queuetest::ScopedLogProbe log;

    controller->notifySqueezeResult(1000000);
    // A notification of our own behind it: whatever the report sent has arrived before it.
    UserNotification marker;
    marker.title = QStringLiteral("marker");
    center->scheduleNotification(marker);
    const size_t expected = GetParam().subtitle ? 2 : 1;
    ASSERT_TRUE(server->waitForNotifications(expected));

    EXPECT_TRUE(log->contains(QStringLiteral("New data %1 vs old 1000000").arg(GetParam().newBytes)));
    EXPECT_EQ(server->received().size(), expected);
    EXPECT_EQ(server->received().back().summary, "marker");
    if (!GetParam().subtitle) return;
    const auto& report = server->received().front();
    EXPECT_EQ(report.summary, "Quillo");
    EXPECT_EQ(report.body, QString::fromUtf8(GetParam().subtitle));
    EXPECT_TRUE(report.actions.contains("Open"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqueezeNotificationTest,
    ::testing::Values(
        PercentCase{"ThirtyPercentSmaller", 700000, "The file size reduction of 30% to 700 KB."},
        PercentCase{"TwelvePointFourPercentLarger", 1124000,
                    "The file size increase of 12% to 1.1 MB."},
        PercentCase{"RoundsToAHundred", 996000, nullptr},
        PercentCase{"SixTenthsSmallerShowsOne", 994000,
                    "The file size reduction of 1% to 994 KB."}),
    [](const auto& info) { return std::string(info.param.name); });

// A click on the report brings the document's window to the front.
TEST_F(SqueezeReportOnTheDesktop, ClickShowsTheWindow) {
    manager->setDocumentBytes(500000);
    ASSERT_FALSE(controller->isVisible());
    controller->notifySqueezeResult(1000000);
    ASSERT_TRUE(server->waitForNotifications(1));
    ASSERT_TRUE(pumpEventsUntil([&] { return center->pendingCount() == 1; }));
    server->invokeAction(server->received().front().id, QStringLiteral("open"));
    EXPECT_TRUE(pumpEventsUntil([&] { return controller->isVisible(); }));
}

// The German table gives the German text, filled in the same way.
TEST(SqueezeReportTest, LocalisedText) {
    ASSERT_TRUE(Platform::StringTable::main().load("de"));
    const auto subtitle = SqueezeReport::subtitle(700000, 1000000, 0);
    Platform::StringTable::main().load(Platform::StringTable::baseLanguage);
    EXPECT_EQ(subtitle, QStringLiteral("Die Datei wurde um 30% auf 700 KB verkleinert."));
}

}  // namespace
