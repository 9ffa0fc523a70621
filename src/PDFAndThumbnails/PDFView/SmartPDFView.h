#pragma once

#include "PDFAndThumbnails/PDFView/PDFView.h"

#include <QtGlobal>

#include <memory>

class SmartPDFDocumentManager;

// The document window's PDF view: the page commands on top of the context menu of the page
// under the pointer, and the display mode and automatic scaling that the user chose last in
// any window, restored once the view is built and written back at every later change.
class SmartPDFView : public PDFView {
    Q_OBJECT
public:
    explicit SmartPDFView(QWidget* parent = nullptr);
    ~SmartPDFView() override;

    // The document's page (in the manager's document) under the pointer when the last context
    // menu found one; SmartPDFNotFound before.
    qint64 lastPageIndex() const { return lastPageIndex_; }
    // The stored display settings have been applied; until then setting them does nothing.
    bool didInit() const { return didInit_; }

    // The manager of the document window the view is in; none outside one.
    std::shared_ptr<SmartPDFDocumentManager> documentManager() const;

    // Ignored before the stored settings are restored; afterwards applied and stored.
    void setDisplayMode(int mode) override;
    void setAutoScales(bool autoScales) override;

    // Applies the stored display settings, once; queued on the main thread when the view is
    // made, after whatever builds the view has set its own values.
    virtual void restoreDisplaySettings();

    QMenu* contextMenu(const QPoint& viewportPos) override;

public slots:
    void doPDFPageRotateLeft();
    void doPDFPageRotateRight();
    void doPDFPageRemove();

private:
    qint64 lastPageIndex_;
    bool didInit_ = false;
};
