#include "BuilderFixture.h"

#include "support/PumpEvents.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Holds the first page built on a worker until the main thread has turned the page.
class HoldingDelegate : public SmartPDFDocumentManagerDelegate {
public:
    void documentDidChange() override {}
    void didBuildPage(const std::shared_ptr<SmartPDFPage>&) override {
        if (QThread::currentThread() == qApp->thread()) {
            ++builtOnMain;
            return;
        }
        std::unique_lock lock(mutex);
        if (++builtOnWorker == 1) {
            held = true;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        }
    }
    void release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> held{false};
    bool released = false;
    int builtOnWorker = 0;
    std::atomic<int> builtOnMain{0};
};

std::function<void(SmartPDFPageMeta&)> setSqueeze(SmartPDFSqueezeModePtr mode) {
    return [mode](SmartPDFPageMeta& meta) { meta.squeeze = mode; };
}

TEST_F(BuilderTest, PageTurnedWhileItsSqueezeRunsEndsSqueezedAndTurned) {
    fillWith(scanPdf());
    HoldingDelegate holding;
    manager.setDelegate(&holding);
    const QString id = manager.meta(0)->id();
    const qint64 original = manager.page(0)->dataRepresentation().size();

    std::atomic<bool> stored{false}, done{false};
    std::thread worker([&] {
        stored = manager.store(id, setSqueeze(strong()));
        done = true;
    });
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return holding.held.load(); }));
    manager.rotatePage(0, false);  // on the main thread, while the worker holds its page
    holding.release();
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return done.load(); }));
    worker.join();

    EXPECT_TRUE(stored);
    const SmartPDFPageMeta record = *manager.meta(0);
    EXPECT_EQ(record.rotation, 90);
    EXPECT_TRUE(record.squeeze == strong());
    EXPECT_EQ(manager.page(0)->rotation(), 90);
    EXPECT_LT(manager.page(0)->dataRepresentation().size(), original / 4);
    // Built once from the old record, dropped, and once more from the turned one.
    EXPECT_EQ(holding.builtOnWorker, 2);
    EXPECT_EQ(holding.builtOnMain.load(), 1);

    // The squeeze is one undo step of its own; the turn another.
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(manager.meta(0)->squeeze);
    EXPECT_EQ(manager.meta(0)->rotation, 90);
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(manager.meta(0)->rotation, 0);
    manager.setDelegate(nullptr);
}

TEST_F(BuilderTest, StoringKeepsFieldsTheBuilderDoesNotReadAndStoresTheBuiltPage) {
    fillWith(fixtures::textPdf({"Store me"}));
    SmartPDFPageMeta record = *manager.meta(0);
    record.rotation = 180;
    manager.update(record, true);

    ASSERT_TRUE(manager.store(record.id(), [](SmartPDFPageMeta& meta) {
        meta.foundPage = recognised(QStringLiteral("Recognised"));
    }));
    EXPECT_EQ(manager.meta(0)->rotation, 180);
    EXPECT_TRUE(manager.meta(0)->foundPage);
    EXPECT_EQ(manager.page(0)->rotation(), 180);
}

// Edits the mode, once, while the first page is built with it.
class EditingDelegate : public SmartPDFDocumentManagerDelegate {
public:
    explicit EditingDelegate(SmartPDFSqueezeModePtr mode) : mode(std::move(mode)) {}
    void documentDidChange() override {}
    void didBuildPage(const std::shared_ptr<SmartPDFPage>&) override {
        if (++built == 1) mode->setDpi(36);
    }
    SmartPDFSqueezeModePtr mode;
    int built = 0;
};

// A mode is shared by the list and the records and edited in place: an edit made while a page
// is built with it is the same mode object with other values, and the page is built again.
TEST_F(BuilderTest, ModeEditedWhileItsPageIsBuiltBuildsThePageAgain) {
    fillWith(scanPdf());  // 300 pixels over 144 points
    auto mode = SmartPDFSqueezeMode::create(72, 25, SmartPDFSqueezeColors::colors,
                                            SmartPDFSqueezeMethod::best, "edited", "Edited");
    EditingDelegate editing(mode);
    manager.setDelegate(&editing);
    ASSERT_TRUE(manager.store(manager.meta(0)->id(), setSqueeze(mode)));
    manager.setDelegate(nullptr);

    EXPECT_EQ(editing.built, 2);
    const std::vector<Platform::Image> images = manager.page(0)->extractImages();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].bitmap().width(), 72) << "the page of the mode as it is now, 36 dpi";
    EXPECT_EQ(manager.meta(0)->squeeze.get(), mode.get()) << "the record keeps the shared mode";
}

TEST_F(BuilderTest, StoringForARemovedPageStoresNothing) {
    fill({"one", "two"});
    const QString id = manager.meta(0)->id();
    manager.remove(0);
    reset();
    EXPECT_FALSE(manager.store(id, setSqueeze(strong())));
    EXPECT_EQ(output.count("Store dropped, no record with id " + id), 1);
    EXPECT_EQ(contentChanged, 0);
    EXPECT_EQ(count(), 1);
}

TEST_F(BuilderTest, EightWorkersSqueezeEveryPageWhileTheMainThreadTurnsThem) {
    fillWith(scanPdf(8));
    std::vector<QString> all = ids();
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (const QString& id : all)
        workers.emplace_back([&, id] {
            manager.store(id, setSqueeze(strong()));
            ++finished;
        });
    for (int i = 0; i < 8; ++i) manager.rotatePage(i, i % 2 == 0);
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return finished.load() == 8; }, 60000));
    for (auto& worker : workers) worker.join();

    for (int i = 0; i < 8; ++i) {
        const SmartPDFPageMeta record = *manager.meta(i);
        EXPECT_EQ(record.id(), all[size_t(i)]);
        EXPECT_TRUE(record.squeeze == strong()) << i;
        EXPECT_EQ(record.rotation, i % 2 == 0 ? -90 : 90) << i;
        EXPECT_EQ(manager.page(i)->rotation(), i % 2 == 0 ? 270 : 90) << i;
    }
}

}  // namespace
