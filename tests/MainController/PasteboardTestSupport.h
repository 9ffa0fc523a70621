#pragma once

#include "MainController/PasteboardController.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "SmartPDF/SmartPDFPage.h"
#include "support/PdfBuilder.h"
#include "support/PumpEvents.h"
#include "QueueTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace pasteboardtest {

// The controller with its two outward steps recorded instead of taken: the recognition it
// schedules (the recognition itself has tests of its own) and the page the view is sent to.
class RecordingController : public PasteboardController {
public:
    using PasteboardController::PasteboardController;
    ~RecordingController() override { endTasks(); }

    void ocrForPage(const QString& id) override {
        std::lock_guard lock(mutex_);
        ocrIds_.push_back(id);
    }
    std::shared_ptr<Task> addTask(const QString& title, TaskBody body) override {
        {
            std::lock_guard lock(mutex_);
            titles_.push_back(title);
        }
        if (!runsWebImports && title == QLatin1String("Webpage Import")) body = [](Task&) {};
        return PasteboardController::addTask(title, std::move(body));
    }
    std::shared_ptr<Task> addBarrierTask(const QString& title, TaskBody body) override {
        {
            std::lock_guard lock(mutex_);
            titles_.push_back(QStringLiteral("|") + title);
        }
        return PasteboardController::addBarrierTask(title, std::move(body));
    }

    QStringList ocrIds() const {
        std::lock_guard lock(mutex_);
        return ocrIds_;
    }
    // Every task queued, in order; barriers marked with "|".
    QStringList titles() const {
        std::lock_guard lock(mutex_);
        return titles_;
    }
    std::vector<qint64> shownPages() const { return shownPages_; }

    // Web imports start Qt WebEngine; the tests that only look at the scheduling leave them
    // out (the tests of tests/WebImports run them).
    std::atomic<bool> runsWebImports{false};

protected:
    void showPage(qint64 index) override { shownPages_.push_back(index); }

private:
    mutable std::mutex mutex_;
    QStringList ocrIds_;
    QStringList titles_;
    std::vector<qint64> shownPages_;  // main thread
};

class PasteboardTest : public ::testing::Test {
public:
    void SetUp() override {
        defaults().removeObject(QString::fromLatin1(Platform::SettingsKey::SqueezeMode));
        manager = std::make_shared<SmartPDFDocumentManager>();
        controller = std::make_unique<RecordingController>(manager);
        controller->resize(800, 600);
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        controller->waitUntilAllTasksAreFinished();
        controller.reset();
        defaults().removeObject(QString::fromLatin1(Platform::SettingsKey::SqueezeMode));
        fixtures::drainEvents();
    }
    static Platform::UserDefaults& defaults() { return Platform::UserDefaults::standard(); }

    // Waits for the queue, nested tasks included, and lets the window catch up.
    void finish() {
        controller->waitUntilAllTasksAreFinished();
        fixtures::drainEvents();
    }
    // A page already in the document, which no failed input may touch.
    void addExistingPage() {
        manager->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf({"existing page"})));
        fixtures::drainEvents();
    }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    QUrl fileUrl(const QString& name, const QByteArray& bytes) {
        return QUrl::fromLocalFile(file(name, bytes));
    }
    int pageCount() const { return manager->pdfDoc() ? manager->pdfDoc()->pageCount() : 0; }
    QString pageText(int index) const {
        auto page = manager->page(index);
        return page ? page->string() : QString();
    }
    QString warningsText() const {
        QStringList lines;
        for (const auto& line : log->lines())
            if (line.level == VyrLogLevelWarning) lines << line.message;
        return lines.join(u'\n');
    }

    queuetest::ScopedLogProbe log;
    QTemporaryDir folder;
    std::shared_ptr<SmartPDFDocumentManager> manager;
    std::unique_ptr<RecordingController> controller;
};

// A PDF of three pages: a scanned page (an image only), a page with text, another scan.
inline QByteArray scansAroundATextPage() {
    fixtures::PdfBuilder builder;
    // Large enough to make a page of its own (a sidecar image is shown at 300 dpi).
    const fixtures::ImageSpec grey = fixtures::greyImage(400, 300, std::string(400 * 300, '\x80'));
    builder.addImagePage(grey, 612, 792);
    builder.addTextPage("Typed page between two scans");
    builder.addImagePage(grey, 612, 792);
    return builder.bytes();
}

}  // namespace pasteboardtest
