#pragma once

#include "MainController/PasteboardController.h"

#include <QPointer>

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
    // ----- end of MainViewControllerSqueeze.cpp -----

private:
    QPointer<QObject> representedObject_;
};
