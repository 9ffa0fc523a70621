/*
 * Routes what reaches the application from outside (addresses, clipboard content, scanned data,
 * another launch, a clicked notification) to a document window. Focus changes feed
 * lastActiveDocument_, which is the first choice on reopen and notification clicks and the
 * fallback for scans when no document window is active. Imports obtain a document first and then
 * pass the content to its MainViewController, which does the real work. The focus watch starts in
 * applicationWillFinishLaunching() and ends in applicationWillTerminate() or the destructor.
 */
#include "App/CocoaAppDelegate.h"

#include "Common/UserNotificationCenter.h"
#include "Kit/BuildSettings.h"
#include "Kit/ProductSite.h"
#include "Kit/QZFile.h"
#include "Kit/Scan/VyrScanWindowController.h"
#include "Kit/Settings.h"
#include "Kit/VyrAssert.h"
#include "Kit/VyrLog.h"
#include "Kit/VyrPasteboard.h"
#include "Kit/VyrQueue.h"
#include "MainController/MainViewController.h"
#include "MainWindow/DocumentController.h"
#include "MainWindow/MainWindowController.h"
#include "MainWindow/SmartDocument.h"
#include "MainWindow/Window.h"
#include "Platform/Image.h"
#include "Preferences/PreferencesTabs.h"

#include <QApplication>
#include <QWindow>

// After applicationWillTerminate() the handle is already empty, and disconnecting it again just
// returns false.
CocoaAppDelegate::~CocoaAppDelegate() { disconnect(keyWindowObserver_); }

void CocoaAppDelegate::initialize() {
    VyrAppDelegate::initialize();
    Settings::setupDefaults();
}

QString CocoaAppDelegate::sentryDNS() const { return BuildSettings::sentryDSN(); }
QString CocoaAppDelegate::sentryURL() const { return BuildSettings::sentryURL(); }
QString CocoaAppDelegate::githubProjectName() const { return BuildSettings::repositoryName(); }
QString CocoaAppDelegate::repliesProductName() const { return QStringLiteral("Quillo"); }
QString CocoaAppDelegate::repliesFormIdentifier() const { return BuildSettings::supportFormIdentifier(); }

// documents_ is a QPointer, so a controller that has been destroyed reads as null and the shared
// one takes over again.
DocumentController* CocoaAppDelegate::documentController() const {
    return documents_ ? documents_.data() : DocumentController::shared();
}

void CocoaAppDelegate::applicationWillFinishLaunching() {
    // The application's D-Bus Import reaches openService() (main() connects it): the
    // counterpart of a Services provider.
    VYR_LOG_INFO(QStringLiteral("Did launch Quillo"));
    connect(&UserNotificationCenter::defaultUserNotificationCenter(), &UserNotificationCenter::notificationActivated,
            this, &CocoaAppDelegate::didActivateNotification);
    // The watch starts before the first document opens, so that the focus its window receives is
    // recorded.
    watchActiveWindow();
    DocumentController* documents = documentController();
    // A blank document opens only when the controller holds none yet; documents already open at
    // this point are left alone.
    if (documents && !activeDocument() && documents->documents().empty()) newDisplayedDocument();
}

void CocoaAppDelegate::applicationDidFinishLaunching() {}

void CocoaAppDelegate::applicationWillTerminate() {
    disconnect(keyWindowObserver_);
    keyWindowObserver_ = {};
}

void CocoaAppDelegate::watchActiveWindow() {
    // Dropping the previous connection keeps a repeated call from handling each focus change
    // twice. On the first call the handle is empty and this does nothing.
    disconnect(keyWindowObserver_);
    keyWindowObserver_ = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        // Qt reports a null window when the focus leaves the application. Returning here keeps the
        // last active document remembered meanwhile.
        if (!window) return;
        // The signal carries a QWindow, while documents are reached through widgets, so the
        // top-level widget that owns this handle is looked up. A widget without a native window
        // has a null handle and cannot match.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == window) {
                handleWindowDidBecomeKey(widget);
                return;
            }
    });
}

// Runs for every top-level widget that gains focus. One that is no Window, or has no controller or
// document, leaves the remembered document unchanged.
void CocoaAppDelegate::handleWindowDidBecomeKey(QWidget* window) {
    auto* documentWindow = qobject_cast<Window*>(window);
    if (!documentWindow || !documentWindow->windowController()) return;
    if (SmartDocument* document = documentWindow->document()) lastActiveDocument_ = document;
}

// Null while another application or a window of another kind is active, so callers need a
// fallback. qobject_cast accepts the null that activeWindow() returns when no window is active.
SmartDocument* CocoaAppDelegate::activeDocument() const {
    auto* window = qobject_cast<Window*>(QApplication::activeWindow());
    return window ? window->document() : nullptr;
}

SmartDocument* CocoaAppDelegate::newDisplayedDocument() {
    DocumentController* documents = documentController();
    return documents ? documents->openUntitledDocument() : nullptr;
}

// The flag for visible windows is ignored. A remembered document counts only while it still has a
// window; otherwise a new one opens.
bool CocoaAppDelegate::applicationShouldHandleReopen(bool) {
    SmartDocument* last = lastActiveDocument_;
    if (last && !last->windowControllers().empty())
        last->windowControllers().front()->showWindow();
    else
        newDisplayedDocument();
    return false;
}

void CocoaAppDelegate::openURLs(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        // This test must come first: such a link is not a local file, so the import test below
        // would otherwise send it to a new document.
        if (url.scheme() == QLatin1String("quillo")) {
            handleSupportURL(url);
            continue;
        }
        // A web address passes on the first condition, without its type being asked; a local photo
        // passes on the second. A local PDF fails both and goes to the document controller.
        const bool imported =
            !url.isLocalFile() ||
            QZFile::qzIsFile(url, {QString::fromLatin1(QZType::MailEmail), QString::fromLatin1(QZType::MailEmlx),
                                   QString::fromLatin1(QZType::Image)});
        if (imported) {
            // Each imported item gets its own document, so three images open three. When no
            // document can be made, the item is passed over and the loop goes on.
            if (SmartDocument* document = newDisplayedDocument()) importURL(document, url);
            continue;
        }
        // A PDF, or any other file: the document layer tells the user when it cannot be opened.
        if (DocumentController* documents = documentController()) documents->openDocumentWithContentsOfURL(url);
    }
}

void CocoaAppDelegate::openService(const QMimeData* pasteboard) {
    // The document opens before the content is checked, so a null pasteboard still leaves a new
    // untitled one.
    SmartDocument* document = newDisplayedDocument();
    if (!document || !pasteboard) return;
    // Through the window's import, so that content with nothing usable is told in its status row.
    if (MainViewController* content = document->viewController())
        content->importPasteboard(pasteboard);
}

void CocoaAppDelegate::handleScanData(const QByteArray& data) {
    // The work below reaches into windows, which Qt allows on the main thread only.
    if (!VyrQueue::isMain())
        VyrAssert::fail(QStringLiteral("Code running outside of main thread."), "!!([VyrQueue isMain])", __FILE__,
                        __LINE__, __func__);
    try {
        // Decoding comes before the choice of a document, so data that is no image does not open
        // an empty one.
        const std::optional<Platform::Image> image = Platform::Image::fromData(data);
        if (!image) return;
        SmartDocument* target = activeDocument();
        // With no document window in front, the page goes to the document last worked in rather
        // than to a new one.
        if (!target) target = lastActiveDocument_;
        if (!target) target = newDisplayedDocument();
        if (target) addImage(target, *image);
    } catch (const std::exception& e) {
        VYR_LOG_FATAL(e);
    }
}

void CocoaAppDelegate::didActivateNotification() {
    // The application comes to the front with its last active window.
    SmartDocument* document = lastActiveDocument_;
    // The order is the reverse of handleScanData(): the remembered document goes first. With
    // neither, the click opens nothing.
    if (!document) document = activeDocument();
    if (document && !document->windowControllers().empty())
        document->windowControllers().front()->showWindow();
}

void CocoaAppDelegate::importURL(SmartDocument* document, const QUrl& url) {
    // The window decides between mail, image and web page.
    if (MainViewController* content = document->viewController())
        content->handlePasteboardDataFromURL(url, QVariant());
}

void CocoaAppDelegate::addImage(SmartDocument* document, const Platform::Image& image) {
    if (MainViewController* content = document->viewController()) content->addFromImageWithImage(image);
}

void CocoaAppDelegate::doOpenPreferences(QObject*) { PreferencesTabs::openPreferences(); }

void CocoaAppDelegate::doOpenPreferencesOCR(QObject*) { PreferencesTabs::openPreferencesOCR(); }

void CocoaAppDelegate::doOpenScanner(QObject*) {
    // Made on the first request and then reused. scanner_ is read only at that moment, so a later
    // setScanner() does not change an existing window.
    if (!scannerWindowController_) {
        scannerWindowController_ = std::make_unique<VyrScanWindowController>(scanner_);
        // Makes this object the receiver of the window's scans, through handleScanData().
        scannerWindowController_->setDelegate(this);
    }
    scannerWindowController_->showWindow();
}

// The slots from here on differ only in the path given to ProductSite::url(); none of them touches
// a document or the delegate's state.
void CocoaAppDelegate::doOpenHome() { ProductSite::open(ProductSite::url(QStringLiteral("/help?ref=app"))); }
void CocoaAppDelegate::doOpenAppStore() { ProductSite::open(ProductSite::url(QStringLiteral("/goto/mas?ref=app"))); }
void CocoaAppDelegate::doOpenProductHunt() {
    ProductSite::open(ProductSite::url(QStringLiteral("/goto/producthunt?ref=app")));
}
void CocoaAppDelegate::doOpenMacUpdate() {
    ProductSite::open(ProductSite::url(QStringLiteral("/goto/macupdate?ref=app")));
}
void CocoaAppDelegate::doOpenAlternativeTo() {
    ProductSite::open(ProductSite::url(QStringLiteral("/goto/alternative-to?ref=app")));
}
void CocoaAppDelegate::doOpenTwitter() { ProductSite::open(ProductSite::url(QStringLiteral("/goto/twitter?ref=app"))); }
void CocoaAppDelegate::doOpenNewsletter() {
    ProductSite::open(ProductSite::url(QStringLiteral("/goto/newsletter?ref=app")));
}
void CocoaAppDelegate::doOpenZorbit() { ProductSite::open(ProductSite::url(QStringLiteral("/goto/zorbit?ref=app"))); }
