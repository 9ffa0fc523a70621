/*
 * Builds and drives the area that shows the PDF: a sidebar at the left and, beside it, either the
 * PDF view or a welcome label. The constructor creates the views; viewWillAppear then registers
 * this controller as the manager's delegate, loads the document and restores the sidebar. From
 * there documentDidChange keeps the PDF view in step with the manager's document, and the page
 * count decides which of the two views shows. Display commands go straight to the PDF view, whose
 * signals in turn ask for the toolbar to be validated again.
 */
#include "MainController/PDFViewController.h"

#include "Common/ExtensionView.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "PDFAndThumbnails/PDFView/SmartPDFView.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QDesktopServices>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace Key = Platform::SettingsKey;

PDFViewController::PDFViewController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                     QWidget* parent)
    : QueueViewController(std::move(manager), parent) {
    // The order matters: setUpThumbnailSidebar puts its list into pdfThumbnailView_, which is null
    // until buildViews has run.
    buildViews();
    setUpThumbnailSidebar();
}

PDFViewController::~PDFViewController() {
    // The manager's calls use this layer's views: none gets in any more.
    endManagerCalls();
}

void PDFViewController::buildViews() {
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(0, 0, 0, 0);
    // The sidebar and the PDF view's container are placed by layoutSidebar, not by a layout.
    pdfMainContainer_ = new QWidget(contentArea());
    pdfMainContainer_->setObjectName(QStringLiteral("pdfMainContainer"));
    // No layout manages the children of this container, so eventFilter watches its resize events
    // and places them again.
    pdfMainContainer_->installEventFilter(this);
    layout->addWidget(pdfMainContainer_);

    pdfThumbnailView_ = new ExtensionView(pdfMainContainer_);
    pdfThumbnailView_->setObjectName(QStringLiteral("pdfThumbnailView"));

    pdfViewContainerView_ = new QWidget(pdfMainContainer_);
    pdfViewContainerView_->setObjectName(QStringLiteral("pdfViewContainerView"));
    auto* stack = new QVBoxLayout(pdfViewContainerView_);
    stack->setContentsMargins(0, 0, 0, 0);
    pdfView_ = new SmartPDFView(pdfViewContainerView_);
    pdfView_->setObjectName(QStringLiteral("pdfView"));
    connect(pdfView_, &PDFView::linkClicked, this, &PDFViewController::openClickedLink);
    // The checked state of the display commands is read from the view, so a change of mode or
    // scale has to trigger a new validation, whatever caused it.
    connect(pdfView_, &PDFView::displayModeChanged, this, &QueueViewController::toolbarValidationRequested);
    connect(pdfView_, &PDFView::scaleChanged, this, &QueueViewController::toolbarValidationRequested);
    stack->addWidget(pdfView_);

    // Its content is set before it is placed, so that no window is resized for it.
    welcomeView_ = new ExtensionView;
    welcomeView_->setObjectName(QStringLiteral("welcomeView"));
    auto* welcome = new QLabel(lc(QStringLiteral("Drop PDF files or images here to add their pages.")));
    welcome->setAlignment(Qt::AlignCenter);
    welcome->setWordWrap(true);
    welcome->setObjectName(QStringLiteral("welcomeLabel"));
    welcomeView_->setContainerView(welcome);
    stack->addWidget(welcomeView_);
}

void PDFViewController::viewWillAppear() {
    QueueViewController::viewWillAppear();
    if (manager()) manager()->setDelegate(this);
    pdfView_->setDocument(manager() ? manager()->pdfDoc() : nullptr);
    // Until doToggleSidebar has stored a choice the setting has no value, and the sidebar shows.
    layoutSidebar(Platform::UserDefaults::standard().boolValue(Key::SidebarVisible).value_or(true));
    reloadThumbnailSidebar();
    updateDocumentView();
}

void PDFViewController::updateDocumentView() {
    auto doc = manager() ? manager()->pdfDoc() : nullptr;
    const int pages = doc ? doc->pageCount() : 0;
    // The two conditions are opposites, so exactly one of the views is shown. A missing manager or
    // document counts as 0 pages and leads to the welcome view.
    pdfView_->setHidden(pages < 1);
    welcomeView_->setHidden(pages > 0);
    // While tasks are queued, the batch's closing barrier recounts instead.
    if (manager() && manager()->needsUpdateDocumentBytes() && tasks().operationCount() == 0)
        manager()->updateDocumentBytesIfNeeded();
}

// Works from the container's present size, so it can be repeated at any time. With a container
// 1000 wide and the sidebar visible, the sidebar takes x 0 with width 180 and the PDF container x
// 180 with width 820: adjusted moves the left edge only. With the sidebar hidden, the PDF
// container gets the full 1000.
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

// Asks for the explicit hidden flag and not for isVisible, which is also false while the window
// itself is not shown; a resize at that time would then lose the sidebar.
bool PDFViewController::sidebarShown() const { return !pdfThumbnailView_->isHidden(); }

bool PDFViewController::eventFilter(QObject* watched, QEvent* event) {
    // Places the views again in their present state without touching the stored setting. The event
    // still goes on to the base class.
    if (watched == pdfMainContainer_ && event->type() == QEvent::Resize) layoutSidebar(sidebarShown());
    return QueueViewController::eventFilter(watched, event);
}

void PDFViewController::doToggleSidebar() {
    VYR_LOG_INFO(QStringLiteral("Manual toggle thumbnail sidebar"));
    // The new state is the opposite of the present one: a hidden sidebar becomes visible. It is
    // stored under the key that viewWillAppear reads.
    const bool visible = pdfThumbnailView_->isHidden();
    layoutSidebar(visible);
    auto& defaults = Platform::UserDefaults::standard();
    defaults.setBool(visible, Key::SidebarVisible);
    defaults.synchronize();
}

// Commands are told apart by name, and an unknown name is unchecked. The answers come from the
// views themselves, so no separate state has to be kept in step.
bool PDFViewController::isUserInterfaceItemChecked(const QString& action, const QVariant& data) const {
    if (action == QLatin1String("doToggleSidebar")) return sidebarShown();
    if (action == QLatin1String("doDisplayMode")) return data.toInt() == pdfView_->displayMode();
    if (action == QLatin1String("doAutoScale")) return pdfView_->autoScales();
    return false;
}

void PDFViewController::documentDidChange() {
    // The view reads the page list again; a document put in place of the old one is shown anew.
    auto doc = manager() ? manager()->pdfDoc() : nullptr;
    // Identity decides: the same document object with changed pages is reloaded in place, while
    // another object, or none, has to be set.
    if (pdfView_->document() != doc)
        pdfView_->setDocument(doc);
    else
        pdfView_->reloadDocument();
    updateDocumentView();
}

void PDFViewController::didBuildPage(const std::shared_ptr<SmartPDFPage>&) {}

QString PDFViewController::printJobTitle() { return QStringLiteral("Quillo.app"); }

void PDFViewController::openClickedLink(const QUrl& url) {
    VYR_LOG_INFO(QStringLiteral("Manual open clicked URL from PDF"));
    QDesktopServices::openUrl(url);  // a URL the desktop cannot open is dropped
}

// The display commands act on the PDF view.
void PDFViewController::doZoomIn() { pdfView_->zoomIn(); }
void PDFViewController::doZoomOut() { pdfView_->zoomOut(); }
void PDFViewController::doActualSize() { pdfView_->actualSize(); }
void PDFViewController::doAutoScale() { pdfView_->setAutoScales(!pdfView_->autoScales()); }

void PDFViewController::doDisplayMode(QAction* sender) {
    // The mode travels in the action's data, the same value isUserInterfaceItemChecked compares.
    // Without an action nothing changes.
    if (sender) pdfView_->setDisplayMode(sender->data().toInt());
}
