#pragma once

#include "Common/VyrAppDelegate.h"
#include "Kit/Scan/VyrScanDelegate.h"
#include "Kit/Scan/VyrScanWindowController.h"
#include "MainWindow/DocumentController.h"
#include "MainWindow/SmartDocument.h"

#include <QList>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace Platform {
class Image;
}
class QMimeData;
class QWidget;
class Scanner;

// The application's delegate: launching, the files and addresses handed to the application,
// the import of clipboard content, the scanner, the preferences, the product web site's pages
// and the desktop notifications' activation. It supplies the crash reporting and support
// configuration of the build. Made with VyrAppDelegate::create<...>() once the application
// object and the document controller exist. Main thread only.
class CocoaAppDelegate : public VyrAppDelegate, public VyrScanDelegate {
    Q_OBJECT
public:
    ~CocoaAppDelegate() override;

    // The build's configuration.
    QString sentryDNS() const override;
    QString sentryURL() const override;
    QString githubProjectName() const override;
    QString repliesProductName() const override;
    QString repliesFormIdentifier() const override;

    // Launching, in this order: applicationWillFinishLaunching(), openURLs() with what the
    // launch named, applicationDidFinishLaunching(); at the end applicationWillTerminate().
    virtual void applicationWillFinishLaunching();
    virtual void applicationDidFinishLaunching();
    virtual void applicationWillTerminate();
    bool applicationShouldOpenUntitledFile() const { return true; }
    // Quillo launched again without arguments: the last active document's window comes to the
    // front, else a new untitled document opens. Always false: nothing more is to be done.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    // Each address in turn: "quillo" links to the support handler; web addresses, mail files
    // and image files each into a new untitled document; every other file opened as a
    // document.
    void openURLs(const QList<QUrl>& urls);
    // Clipboard-like content for a new untitled document (the application's Import).
    void openService(const QMimeData* pasteboard);

    // A scanned page (image data) for the current document, else the last active one, else a
    // new one. Data that is no image adds nothing and opens nothing.
    void handleScanData(const QByteArray& data) override;

    // Notifications are shown also while Quillo is in front; the user's click on one brings
    // the application to the front.
    bool shouldPresentNotification() const { return true; }
    void didActivateNotification();

    // The document of the window that last became active; none once it has closed.
    SmartDocument* lastActiveDocument() const { return lastActiveDocument_; }
    VyrScanWindowController* scannerWindowController() const { return scannerWindowController_.get(); }
    QWidget* observedFoldersWindowController() const { return observedFoldersWindowController_; }
    // The scanner the scanner window uses when it is made (the machine's SANE devices by default).
    void setScanner(std::shared_ptr<Scanner> scanner) { scanner_ = std::move(scanner); }

    // The document controller the delegate works with (the application's by default).
    DocumentController* documentController() const;
    void setDocumentController(DocumentController* controller) { documents_ = controller; }

public slots:
    void doOpenPreferences(QObject* sender = nullptr);
    void doOpenPreferencesOCR(QObject* sender = nullptr);
    void doOpenScanner(QObject* sender = nullptr);
    // Pages of the product web site.
    void doOpenHome();
    void doOpenAppStore();
    void doOpenProductHunt();
    void doOpenMacUpdate();
    void doOpenAlternativeTo();
    void doOpenTwitter();
    void doOpenNewsletter();
    void doOpenZorbit();
    // The observer of the active window.
    void handleWindowDidBecomeKey(QWidget* window);

protected:
    CocoaAppDelegate() = default;
    void initialize() override;

    // The calls into a document's window: a URL for its pasteboard entry (no context), and an
    // image for its pages.
    virtual void importURL(SmartDocument* document, const QUrl& url);
    virtual void addImage(SmartDocument* document, const Platform::Image& image);

private:
    SmartDocument* newDisplayedDocument();
    // The document of the active window, if it is a document window.
    SmartDocument* activeDocument() const;
    void watchActiveWindow();

    QPointer<DocumentController> documents_;
    QPointer<SmartDocument> lastActiveDocument_;
    std::unique_ptr<VyrScanWindowController> scannerWindowController_;
    std::shared_ptr<Scanner> scanner_;
    QPointer<QWidget> observedFoldersWindowController_;
    QMetaObject::Connection keyWindowObserver_;
};
