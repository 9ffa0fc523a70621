/*
 * Builds an application delegate for a test and records the calls it makes into document windows.
 * SetUp makes the manager, the document controller and the delegate in that order, because the
 * delegate is given a reference to the first and a raw pointer to the second; TearDown destroys
 * the delegate before the controller for the same reason. Tests drive the delegate, then read its
 * lists and the controller's documents.
 */
#pragma once

#include "App/AppDelegate.h"
#include "Common/ManagerFixture.h"
#include "MainWindow/DocumentController.h"
#include "MainWindow/MainWindowController.h"
#include "MainWindow/SmartDocument.h"
#include "MainWindow/Window.h"
#include "Platform/Image.h"
#include "support/PumpEvents.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace fixtures {

// The application's delegate as main() makes it, with a crash-reporting manager and a
// document controller of the test's own. Calls into the document windows are noted, and made
// when `intoWindows` is set (the pages then reach the documents).
class TestAppDelegate : public AppDelegate {
public:
    explicit TestAppDelegate(VyrManager& manager) : manager_(manager) {}

    void handleSupportURL(const QUrl& url) override { supportURLs << url; }

    struct Import {
        // A QPointer, so the entry of a document destroyed since then reads as null instead of
        // dangling.
        QPointer<SmartDocument> document;
        QUrl url;
    };
    struct Added {
        QPointer<SmartDocument> document;
        QSize pixels;
    };
    QList<Import> imports;
    QList<Added> added;
    QList<QUrl> supportURLs;
    bool intoWindows = false;

protected:
    VyrManager& manager() const override { return manager_; }
    void importURL(SmartDocument* document, const QUrl& url) override {
        imports << Import{document, url};
        // Without the forward the document stays as it was made, so a routing test can expect it
        // to have 0 pages.
        if (intoWindows) AppDelegate::importURL(document, url);
    }
    void addImage(SmartDocument* document, const Platform::Image& image) override {
        // The size in pixels is enough to tell which image arrived: png(60, 80) is noted as 60 by
        // 80.
        added << Added{document, image.bitmap().size()};
        if (intoWindows) AppDelegate::addImage(document, image);
    }

private:
    VyrManager& manager_;
};

class AppDelegateFixture : public ManagerFixture {
protected:
    void SetUp() override {
        manager = std::make_unique<TestManager>(environment());
        documents = std::make_unique<DocumentController>();
        delegate = VyrAppDelegate::create<TestAppDelegate>(*manager);
        delegate->setDocumentController(documents.get());
    }
    void TearDown() override {
        delegate.reset();
        documents.reset();
        // Events posted while the two were destroyed are handled here and not left for the next
        // test.
        drainEvents();
    }

    // Null for a null document and for one without window controllers; otherwise the window of the
    // first controller.
    static QWidget* windowOf(SmartDocument* document) {
        return document && !document->windowControllers().empty() ? document->windowControllers().front()->window()
                                                                   : nullptr;
    }
    // Makes the document's window the active one, as a click on it does.
    static void activate(QWidget* window) {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        // Activation can arrive through the event loop, so this waits for it, up to 2000 ms.
        pumpEventsUntil([window] { return QApplication::activeWindow() == window; }, 2000);
        drainEvents();
    }
    // Writes the bytes into the test's temporary folder and returns the full path. The file is
    // closed as `out` goes out of scope, so the content is written before the caller opens the
    // path.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = files.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }

    QTemporaryDir files;
    std::unique_ptr<TestManager> manager;
    std::unique_ptr<DocumentController> documents;
    std::unique_ptr<TestAppDelegate> delegate;
};

}  // namespace fixtures
