#include "MainController/PDFViewController.h"

#include "Common/ExtensionView.h"
#include "Kit/VyrLog.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QDesktopServices>
#include <QEvent>
#include <QVBoxLayout>

namespace Key = Platform::SettingsKey;

PDFViewController::PDFViewController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                     QWidget* parent)
    : QueueViewController(std::move(manager), parent) {
    buildViews();
    setUpThumbnailSidebar();
}

PDFViewController::~PDFViewController() = default;

void PDFViewController::buildViews() {
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(0, 0, 0, 0);
    // The sidebar and the PDF view's container are placed by layoutSidebar, not by a layout.
    pdfMainContainer_ = new QWidget(contentArea());
    pdfMainContainer_->setObjectName(QStringLiteral("pdfMainContainer"));
    pdfMainContainer_->installEventFilter(this);
    layout->addWidget(pdfMainContainer_);

    pdfThumbnailView_ = new ExtensionView(pdfMainContainer_);
    pdfThumbnailView_->setObjectName(QStringLiteral("pdfThumbnailView"));

    pdfViewContainerView_ = new QWidget(pdfMainContainer_);
    pdfViewContainerView_->setObjectName(QStringLiteral("pdfViewContainerView"));
    auto* stack = new QVBoxLayout(pdfViewContainerView_);
    stack->setContentsMargins(0, 0, 0, 0);
    welcomeView_ = new ExtensionView(pdfViewContainerView_);
    welcomeView_->setObjectName(QStringLiteral("welcomeView"));
    stack->addWidget(welcomeView_);
}

void PDFViewController::viewWillAppear() {
    QueueViewController::viewWillAppear();
    if (manager()) manager()->setDelegate(this);
    layoutSidebar(Platform::UserDefaults::standard().boolValue(Key::SidebarVisible).value_or(true));
    reloadThumbnailSidebar();
    updateDocumentView();
}

void PDFViewController::updateDocumentView() {
    auto doc = manager() ? manager()->pdfDoc() : nullptr;
    const int pages = doc ? doc->pageCount() : 0;
    welcomeView_->setHidden(pages > 0);
    // While tasks are queued, the batch's closing barrier recounts instead.
    if (manager() && manager()->needsUpdateDocumentBytes() && tasks().operationCount() == 0)
        manager()->updateDocumentBytesIfNeeded();
}

void PDFViewController::layoutSidebar(bool visible) {
    pdfThumbnailView_->setHidden(!visible);
    const QRect bounds = pdfMainContainer_->rect();
    if (visible) {
        pdfThumbnailView_->setGeometry(bounds.x(), bounds.y(), kSidebarWidth, bounds.height());
        pdfViewContainerView_->setGeometry(bounds.adjusted(kSidebarWidth, 0, 0, 0));
    } else {
        pdfViewContainerView_->setGeometry(bounds);
    }
}

bool PDFViewController::sidebarShown() const { return !pdfThumbnailView_->isHidden(); }

bool PDFViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pdfMainContainer_ && event->type() == QEvent::Resize) layoutSidebar(sidebarShown());
    return QueueViewController::eventFilter(watched, event);
}

void PDFViewController::doToggleSidebar() {
    VYR_LOG_INFO(QStringLiteral("Manual toggle thumbnail sidebar"));
    const bool visible = pdfThumbnailView_->isHidden();
    layoutSidebar(visible);
    auto& defaults = Platform::UserDefaults::standard();
    defaults.setBool(visible, Key::SidebarVisible);
    defaults.synchronize();
}

bool PDFViewController::isUserInterfaceItemChecked(const QString& action, const QVariant&) const {
    if (action == QLatin1String("doToggleSidebar")) return sidebarShown();
    return false;
}

void PDFViewController::documentDidChange() { updateDocumentView(); }

void PDFViewController::didBuildPage(const std::shared_ptr<SmartPDFPage>&) {}

QString PDFViewController::printJobTitle() { return QStringLiteral("Quillo.app"); }

void PDFViewController::openClickedLink(const QUrl& url) {
    VYR_LOG_INFO(QStringLiteral("Manual open clicked URL from PDF"));
    QDesktopServices::openUrl(url);  // a URL the desktop cannot open is dropped
}

// The display commands act on the PDF view.
void PDFViewController::doZoomIn() {}
void PDFViewController::doZoomOut() {}
void PDFViewController::doActualSize() {}
void PDFViewController::doAutoScale() {}
void PDFViewController::doDisplayMode(QAction*) {}
