#pragma once

#include "MainController/PasteboardController.h"
#include "SmartPDF/SmartPDFSqueezeMode.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class ScreenCapture;
class SmartDocument;
class Welcome;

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
    // The page sources that doAddPages offers: Add Pages from Files, Paste, Screenshot and Scan
    // (shown once the application can scan). Held by the controller.
    QMenu* addMenu() const { return addMenu_; }
    // The view shown while the document has no pages; its buttons are the add menu's items.
    Welcome* welcome() const { return welcome_; }

public slots:
    // Pops the add-pages menu up at the pointer.
    virtual void doAddPages();
    // The application's scanner window.
    void doOpenScanner();

protected:
    // Localises the view, and the window's toolbar once it is shown.
    void viewWillAppear() override;

private:
    void buildAddMenu();
    void buildWelcome();
    QMenu* addMenu_ = nullptr;
    Welcome* welcome_ = nullptr;

public:
    // ----- end of MainViewController.cpp -----

    // ----- MainViewControllerExport.cpp -----
    // Asks for the file of one type ("json", "txt") in a save dialog that offers only that
    // type, and hands the chosen path to `block`, which schedules the writing. Cancelling
    // logs a warning and schedules nothing; a block that throws logs "Export error ".
    virtual void exportFile(const QString& type, const std::function<void(const QString&)>& block);
    // The bodies of the tasks "Export JSON" and "Export Plain Text" (worker threads): the
    // extracted text as pretty JSON with sorted keys, and the plain text as UTF-8 without a
    // byte-order mark, written atomically. A file that cannot be written is shown in the
    // status row and makes the task fail.
    void writeJSON(const QString& path);
    void writePlainText(const QString& path);

public slots:
    void doExportJSON();
    void doExportPlainText();

public:
    // ----- end of MainViewControllerExport.cpp -----

    // ----- MainViewControllerCopyText.cpp -----
public slots:
    // Puts the document's text on the clipboard as its only type and posts a notification
    // with the number of words; a document without text changes nothing.
    void doCopyText();

public:
    // ----- end of MainViewControllerCopyText.cpp -----

    // ----- MainViewControllerShare.cpp -----
    // The document represented, when it is a SmartDocument.
    SmartDocument* smartDocument() const;
    // The share menu of doShare: e-mail with the document attached, open in another
    // application, copy the file.
    QMenu* shareMenu() const { return shareMenu_; }
    // The document as it would be saved, written to a new private temporary file named after
    // the document; none when the document gives no data.
    std::optional<QString> writeSharedCopy();

public slots:
    // Pops the share menu up at the pointer.
    void doShare();
    void doShareByMail();
    void doShareWithApplication();
    void doShareCopyFile();

private:
    void buildShareMenu();
    // Writes the shared copy, then hands its path to `how` with the report of a problem.
    void share(const std::function<void(const QString&, const std::function<void(const QString&)>&)>& how);
    QMenu* shareMenu_ = nullptr;

public:
    // ----- end of MainViewControllerShare.cpp -----

    // ----- MainViewControllerPrint.cpp -----
public slots:
    // The print dialog; the pages go to the chosen printer as the engine renders them.
    void doPrint();

public:
    // ----- end of MainViewControllerPrint.cpp -----

    // ----- MainViewControllerScreenshot.cpp -----
    // Whether a capture is running; the command is disabled meanwhile.
    bool isTakingScreenshot() const { return screenCapture_ != nullptr; }

public slots:
    // An interactive screenshot of the desktop becomes a new page; the window stays usable
    // while the user takes it.
    void doAddFromScreenShot();

private:
    void screenshotFinished(const QString& path, const QStringList& arguments);
    ScreenCapture* screenCapture_ = nullptr;

public:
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
