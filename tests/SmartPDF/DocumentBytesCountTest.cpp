// Counting the document's bytes from worker threads while the main thread keeps changing it.
#include "ManagerFixture.h"

#include "Platform/ByteCountFormatter.h"
#include "SmartPDF/RunOnMain.h"
#include "support/Gate.h"
#include "support/PumpEvents.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Lines = QStringList;

// Counts the writes of the document, and holds each write at the gate while it is closed.
class WatchedManager : public SmartPDFDocumentManager {
public:
    std::optional<QByteArray> documentData() override {
        ++writes;
        writing = true;
        if (holding) {
            EXPECT_TRUE(gate.wait()) << "the test never opened the gate";
        }
        std::optional<QByteArray> data = SmartPDFDocumentManager::documentData();
        writing = false;
        return data;
    }

    std::atomic<int> writes{0};
    std::atomic<bool> writing{false};
    std::atomic<bool> holding{false};
    fixtures::Gate gate;
};

class DocumentBytesCountTest : public ::testing::Test {
protected:
    DocumentBytesCountTest() {
        m_observer = Platform::NotificationCenter::defaultCenter().addObserver(
            SmartPDFDocumentBytesChanged, nullptr, [this](const Platform::Notification& n) {
                EXPECT_TRUE(isMainQueue()) << "posted on a worker";
                if (n.object == manager.pdfDoc().get()) ++bytesChanged;
            });
        manager.load(fixtures::textPdf({"one", "two"}));
        bytesChanged = 0;
    }
    ~DocumentBytesCountTest() override {
        manager.gate.open();  // a failed test leaves no worker waiting
        joinWorkers();
        Platform::NotificationCenter::defaultCenter().removeObserver(m_observer);
    }

    // Starts `count` workers that ask for the count; the main thread serves their main steps
    // until they are done.
    void countOnWorkers(int count) {
        startWorkers(count);
        joinWorkers();
    }
    void startWorkers(int count) {
        for (int i = 0; i < count; ++i) {
            ++m_running;
            m_workers.emplace_back([this] {
                manager.updateDocumentBytesIfNeeded();
                --m_running;
            });
        }
    }
    void joinWorkers() {
        EXPECT_TRUE(fixtures::pumpEventsUntil([this] { return m_running == 0; }));
        for (std::thread& worker : m_workers) worker.join();
        m_workers.clear();
    }
    void addPage(const std::string& text) {
        manager.addPage(SmartPDFDocument::initWithData(fixtures::textPdf({text}))->page(0));
    }
    qint64 finalSize() {
        manager.holding = false;
        const std::optional<QByteArray> data = manager.SmartPDFDocumentManager::documentData();
        EXPECT_TRUE(data);
        return data ? data->size() : -1;
    }

    SmartPDFOutput::Capture output;
    WatchedManager manager;
    int bytesChanged = 0;

private:
    Platform::NotificationCenter::ObserverId m_observer{};
    std::atomic<int> m_running{0};
    std::vector<std::thread> m_workers;
};

// The main thread keeps serving events while a worker writes the document.
TEST_F(DocumentBytesCountTest, TheMainThreadIsFreeWhileAWorkerWrites) {
    addPage("three");
    output.clear();
    manager.holding = true;
    startWorkers(1);
    ASSERT_TRUE(fixtures::pumpEventsUntil([this] { return manager.writing.load(); }));
    std::atomic<bool> served{false};
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { served = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return served.load(); }, 2000))
        << "the write holds the main thread";
    manager.gate.open();
    joinWorkers();

    const qint64 size = finalSize();
    EXPECT_EQ(manager.documentBytes(), size);
    EXPECT_FALSE(manager.needsUpdateDocumentBytes());
    const QString formatted = Platform::ByteCountFormatter::fileSize(size);
    EXPECT_EQ(output.lines(),
              (Lines{"setDocumentBytes " + formatted, "notify setDocumentBytes " + formatted}));
    EXPECT_EQ(bytesChanged, 1);
}

// Callers asking for the count of one change, one of them arriving while the first writes,
// share one write.
TEST_F(DocumentBytesCountTest, RacingCallersWriteOncePerChange) {
    addPage("three");
    output.clear();
    manager.writes = 0;
    manager.holding = true;
    startWorkers(1);
    ASSERT_TRUE(fixtures::pumpEventsUntil([this] { return manager.writing.load(); }));
    startWorkers(5);
    fixtures::pumpEventsUntil([] { return false; }, 100);  // lets them reach their main steps
    manager.gate.open();
    joinWorkers();

    EXPECT_EQ(manager.writes, 1);
    EXPECT_FALSE(manager.needsUpdateDocumentBytes());
    EXPECT_EQ(output.count("setDocumentBytes ", true), 1);
    EXPECT_EQ(output.count("notify setDocumentBytes ", true), 1);
    EXPECT_EQ(bytesChanged, 1);

    countOnWorkers(3);  // no change since: nothing is written
    EXPECT_EQ(manager.writes, 1);
}

// A change that lands while the document is written leaves that count stale: it is dropped,
// the flag stays set for the change, and the next count is the document's as it is now.
TEST_F(DocumentBytesCountTest, AChangeDuringTheWriteKeepsTheFlag) {
    const qint64 loaded = manager.documentBytes();
    addPage("three");
    output.clear();
    manager.holding = true;
    startWorkers(1);
    ASSERT_TRUE(fixtures::pumpEventsUntil([this] { return manager.writing.load(); }));
    addPage("four");
    manager.gate.open();
    joinWorkers();

    EXPECT_TRUE(manager.needsUpdateDocumentBytes());
    EXPECT_EQ(manager.documentBytes(), loaded);
    EXPECT_EQ(output.count("setDocumentBytes ", true), 0);
    EXPECT_EQ(bytesChanged, 0);

    manager.holding = false;
    countOnWorkers(1);
    EXPECT_FALSE(manager.needsUpdateDocumentBytes());
    EXPECT_EQ(manager.documentBytes(), finalSize());
    EXPECT_EQ(bytesChanged, 1);
}

// Workers keep asking for the count while the main thread adds and removes pages: once both
// have stopped, the count is the size of the document as it ended.
TEST_F(DocumentBytesCountTest, CountAfterConcurrentChangesIsTheFinalDocuments) {
    std::atomic<bool> stop{false};
    std::atomic<int> running{4};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            while (!stop) {
                manager.updateDocumentBytesIfNeeded();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            manager.updateDocumentBytesIfNeeded();
            --running;
        });
    for (int i = 0; i < 30; ++i) {
        addPage("page " + std::to_string(i));
        if (i % 3 == 2) manager.remove(0);
        fixtures::pumpEventsUntil([] { return false; }, 5);
    }
    stop = true;
    EXPECT_TRUE(fixtures::pumpEventsUntil([&] { return running == 0; }));
    for (std::thread& worker : workers) worker.join();

    EXPECT_FALSE(manager.needsUpdateDocumentBytes());
    EXPECT_EQ(manager.pdfDoc()->pageCount(), 22);
    EXPECT_EQ(manager.documentBytes(), finalSize());
    QStringList counts;
    for (const QString& line : output.lines())
        if (line.startsWith("setDocumentBytes ")) counts << line;
    ASSERT_FALSE(counts.isEmpty());
    const QString size = Platform::ByteCountFormatter::fileSize(manager.documentBytes());
    EXPECT_EQ(counts.constLast(), "setDocumentBytes " + size);
}

// On the main thread the count is made before the call returns.
TEST_F(DocumentBytesCountTest, OnTheMainThreadTheCountIsMadeAtOnce) {
    addPage("three");
    output.clear();
    manager.updateDocumentBytesIfNeeded();
    EXPECT_FALSE(manager.needsUpdateDocumentBytes());
    EXPECT_EQ(manager.documentBytes(), finalSize());
    EXPECT_EQ(bytesChanged, 1);
    EXPECT_EQ(output.count("setDocumentBytes ", true), 1);
}

}  // namespace
