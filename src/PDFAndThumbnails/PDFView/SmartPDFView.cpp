/*
 * Puts rotate and delete commands on top of the PDF view's context menu and carries the display
 * mode and automatic scaling between the view and the user defaults. The constructor queues the
 * restore, and the two setters drop what they get until it has run. Opening a context menu records
 * an index in the manager's document; the page commands act on that stored index later, through a
 * manager looked up afresh.
 */
#include "PDFAndThumbnails/PDFView/SmartPDFView.h"

#include "Kit/VyrLocalize.h"
#include "MainController/MainViewController.h"
#include "MainWindow/Window.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QAction>
#include <QMenu>

namespace Key = Platform::SettingsKey;

SmartPDFView::SmartPDFView(QWidget* parent) : PDFView(parent), lastPageIndex_(SmartPDFNotFound) {
    // Queued, so it runs once control is back in the event loop; a direct call would open the
    // setters while the view is still being built.
    QMetaObject::invokeMethod(this, &SmartPDFView::restoreDisplaySettings, Qt::QueuedConnection);
}

SmartPDFView::~SmartPDFView() = default;

std::shared_ptr<SmartPDFDocumentManager> SmartPDFView::documentManager() const {
    auto* documentWindow = qobject_cast<Window*>(window());
    MainViewController* content = documentWindow ? documentWindow->content() : nullptr;
    return content ? content->manager() : nullptr;
}

void SmartPDFView::restoreDisplaySettings() {
    if (didInit_) return;
    auto& defaults = Platform::UserDefaults::standard();
    // Straight to the view: restoring writes nothing back.
    PDFView::setDisplayMode(int(defaults.integerValue(Key::QZPDFDisplayMode).value_or(Key::QZPDFDisplayModeFallback)));
    PDFView::setAutoScales(defaults.boolValue(Key::QZPDFAutoScales).value_or(true));
    // Set only after both values are in: the overrides return early while this is false, which is
    // why the calls above name PDFView.
    didInit_ = true;
    viewport()->update();
}

void SmartPDFView::setDisplayMode(int mode) {
    // Values set while the view is being built are dropped, not stored.
    if (!didInit_) return;
    PDFView::setDisplayMode(mode);
    auto& defaults = Platform::UserDefaults::standard();
    // Reads the mode back from the view, so the stored value is what the view reports, not the raw
    // argument.
    defaults.setInteger(displayMode(), Key::QZPDFDisplayMode);
    defaults.synchronize();
}

void SmartPDFView::setAutoScales(bool autoScales) {
    if (!didInit_) return;
    PDFView::setAutoScales(autoScales);
    auto& defaults = Platform::UserDefaults::standard();
    defaults.setBool(autoScales, Key::QZPDFAutoScales);
    defaults.synchronize();
}

QMenu* SmartPDFView::contextMenu(const QPoint& viewportPos) {
    QMenu* menu = PDFView::contextMenu(viewportPos);
    const int shown = pageForPoint(viewportPos, true);
    if (shown < 0) return menu;  // no page at all: the last index stays
    const auto manager = documentManager();
    const auto shownPage = page(shown);
    const auto doc = manager ? manager->pdfDoc() : nullptr;
    // The view's own page number is not enough for the commands: the page object is looked up in
    // the manager's document, and a miss leaves the menu without them.
    const int index = doc && shownPage ? doc->indexForPage(shownPage.get()) : -1;
    lastPageIndex_ = index < 0 ? SmartPDFNotFound : index;
    if (lastPageIndex_ == SmartPDFNotFound || !menu) return menu;

    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    auto add = [&](const QString& text, void (SmartPDFView::*slot)()) {
        auto* action = new QAction(text, menu);
        connect(action, &QAction::triggered, this, slot);
        // Each insertion goes before the same action, so the entries keep the order of the calls;
        // in an empty menu first is null and Qt appends.
        menu->insertAction(first, action);
    };
    add(lc(QStringLiteral("Rotate Left")), &SmartPDFView::doPDFPageRotateLeft);
    add(lc(QStringLiteral("Rotate Right")), &SmartPDFView::doPDFPageRotateRight);
    add(lc(QStringLiteral("Delete Page")), &SmartPDFView::doPDFPageRemove);
    menu->insertSeparator(first);
    return menu;
}

// The manager ignores an index that names no page any more.
void SmartPDFView::doPDFPageRotateLeft() {
    if (auto manager = documentManager()) manager->rotatePage(lastPageIndex_, true);
}

void SmartPDFView::doPDFPageRotateRight() {
    if (auto manager = documentManager()) manager->rotatePage(lastPageIndex_, false);
}

void SmartPDFView::doPDFPageRemove() {
    if (auto manager = documentManager()) manager->deletePage(lastPageIndex_);
}
