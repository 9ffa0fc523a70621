#pragma once

#include "MainController/PasteboardController.h"
#include "SmartPDF/SmartPDFSqueezeMode.h"

#include <QPointer>

class QAction;
class QMenu;

// The top of the controller chain and the content of the document window: it answers which of
// the window's commands are enabled, and carries the document commands of its extensions
// (export, copy text, share, print, screenshot, squeeze), one source file each.
class MainViewController : public PasteboardController {
    Q_OBJECT
public:
    explicit MainViewController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                QWidget* parent = nullptr);
    ~MainViewController() override;

    // Whether the command named `action` (the slot's name, "doCopyText") is enabled now. An
    // empty name is enabled. The window asks again when toolbarValidationRequested() comes.
    virtual bool validateUserInterfaceItem(const QString& action) const;

    // The document the window shows (a SmartDocument), set by the document when it makes its
    // window.
    QObject* representedObject() const { return representedObject_; }
    void setRepresentedObject(QObject* object) { representedObject_ = object; }

    // ----- MainViewController.cpp: the add-pages menu and the welcome view -----
    // ----- end of MainViewController.cpp -----

    // ----- MainViewControllerExport.cpp -----
    // ----- end of MainViewControllerExport.cpp -----

    // ----- MainViewControllerCopyText.cpp -----
    // ----- end of MainViewControllerCopyText.cpp -----

    // ----- MainViewControllerShare.cpp -----
    // ----- end of MainViewControllerShare.cpp -----

    // ----- MainViewControllerPrint.cpp -----
    // ----- end of MainViewControllerPrint.cpp -----

    // ----- MainViewControllerScreenshot.cpp -----
    // ----- end of MainViewControllerScreenshot.cpp -----

    // ----- MainViewControllerSqueeze.cpp -----
    // A new menu of every mode of the global list, in list order, with localised titles; each
    // item carries its mode's id and applies it through doSqueezeParam.
    QMenu* squeezeMenu(QWidget* parent = nullptr);
    // Queues "File Size Reduction" of the page with the record id; none rebuilds it from its
    // original. Any thread.
    void squeezeForPage(const QString& id, const SmartPDFSqueezeModePtr& mode);
    // The body of the batch's "Summarize": the report, on the main thread, once the pages are
    // in place.
    void summarizeSqueeze(qint64 oldBytes);
    // Recounts the document, logs both sizes and tells the user by how much the size changed,
    // unless that rounds to nothing. Main thread.
    void notifySqueezeResult(qint64 oldBytes);

public slots:
    // Pops the mode menu up at the pointer; no import reaches the window while it is open.
    void doSqueeze();
    // Squeezes every page with the mode whose id the item carries: "original", an id of no
    // mode or no id at all rebuild the pages from their originals.
    void doSqueezeParam(QAction* sender);

protected:
    // The body of "File Size Reduction": the mode goes into the page's record as it is when
    // the page is stored, so a turn or a text layer made meanwhile stays.
    void performSqueeze(const QString& id, const SmartPDFSqueezeModePtr& mode, Task& task);

public:
    // ----- end of MainViewControllerSqueeze.cpp -----

private:
    QPointer<QObject> representedObject_;
};
