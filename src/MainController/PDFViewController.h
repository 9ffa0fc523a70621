#pragma once

#include "MainController/QueueViewController.h"
#include "SmartPDF/SmartPDFDocumentManagerDelegate.h"

#include <QPointer>
#include <QUrl>

class ExtensionView;
class QAction;
class SmartPDFView;
class SmartThumbnailList;

// The layer of the controller chain that shows the PDF: the manager's delegate, the PDF view
// (or the welcome view while the document has no pages) and the thumbnail sidebar, 180 pixels
// wide at the left edge of the area it shares with the PDF view.
class PDFViewController : public QueueViewController, public SmartPDFDocumentManagerDelegate {
    Q_OBJECT
public:
    static constexpr int kSidebarWidth = 180;

    explicit PDFViewController(std::shared_ptr<SmartPDFDocumentManager> manager,
                               QWidget* parent = nullptr);
    ~PDFViewController() override;

    // The views of the layer.
    ExtensionView* welcomeView() const { return welcomeView_; }
    SmartThumbnailList* pdfTumbnailController() const { return pdfTumbnailController_; }
    SmartPDFView* pdfView() const { return pdfView_; }
    ExtensionView* pdfThumbnailView() const { return pdfThumbnailView_; }
    QWidget* pdfViewContainerView() const { return pdfViewContainerView_; }
    QWidget* pdfMainContainer() const { return pdfMainContainer_; }

    // Shows the PDF view or the welcome view; recounts the document's bytes when they are
    // stale and no task is queued.
    virtual void updateDocumentView();
    // Shows or hides the sidebar and places the PDF view's container beside it.
    virtual void layoutSidebar(bool visible);

    // Whether a checkable command of the window shows checked: the display mode in `data`,
    // auto-scaling, the sidebar.
    virtual bool isUserInterfaceItemChecked(const QString& action, const QVariant& data) const;

    // SmartPDFDocumentManagerDelegate
    void documentDidChange() override;
    void didBuildPage(const std::shared_ptr<SmartPDFPage>& page) override;

    // The title of print jobs of the window.
    static QString printJobTitle();

public slots:
    void doToggleSidebar();
    // The PDF view's display commands.
    void doZoomIn();
    void doZoomOut();
    void doActualSize();
    void doAutoScale();
    // The display mode in the action's data (0 single page ... 3 two pages continuous).
    void doDisplayMode(QAction* sender);

protected:
    void viewWillAppear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A link clicked in the PDF opens with the desktop.
    virtual void openClickedLink(const QUrl& url);

private:
    void buildViews();
    bool sidebarShown() const;

    // ----- PDFViewControllerThumbnails.cpp: the thumbnail sidebar -----
    // Called once the views are built: puts the sidebar's view into pdfThumbnailView.
    void setUpThumbnailSidebar();
    // Called each time the view will appear: the sidebar follows this controller again.
    void reloadThumbnailSidebar();
    // ----- end of PDFViewControllerThumbnails.cpp -----

    ExtensionView* welcomeView_ = nullptr;
    SmartThumbnailList* pdfTumbnailController_ = nullptr;
    SmartPDFView* pdfView_ = nullptr;
    ExtensionView* pdfThumbnailView_ = nullptr;
    QWidget* pdfViewContainerView_ = nullptr;
    QWidget* pdfMainContainer_ = nullptr;
};
