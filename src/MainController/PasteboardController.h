#pragma once

#include "Kit/VyrPasteboardDelegate.h"
#include "MainController/SpeakViewController.h"
#include "Platform/Image.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <atomic>
#include <memory>

class QFileDialog;
class QMimeData;
class SmartPDFDocument;

// The layer of the controller chain that takes pages in from every source: files, data, the
// clipboard, drops, mail and web pages. Each input becomes a task on the window's queue.
class PasteboardController : public SpeakViewController, public VyrPasteboardDelegate {
    Q_OBJECT
public:
    explicit PasteboardController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                  QWidget* parent = nullptr);
    ~PasteboardController() override;

    // ----- PasteboardController.cpp: adding pages -----
    // Scheduling, from any thread: one task per input, then a "Summarize" barrier. The tasks
    // append the pages, show the first of them, stamp each with the compression mode of the
    // setting "SqueezeMode" and schedule text recognition for pages without text.
    virtual void addFromPDF(std::shared_ptr<SmartPDFDocument> document);
    virtual void addFromImage(const Platform::Image& image);
    virtual void addFromWebsite(const QUrl& url);
    virtual void addFromMail(const QUrl& url);
    virtual void addFromMail(const QByteArray& data);
    // Sorts the URL: a web page unless it is a local file; a file by its content, else by its
    // type (mail, image, PDF, a link to a web page). False for a file of no accepted kind, and
    // for no URL at all; then nothing is scheduled.
    virtual bool addFromURL(const QUrl& url);
    // A URL from the clipboard or a drop.
    virtual bool handlePasteboardData(const QUrl& url, const QVariant& context);
    // Typed data from the clipboard or a drop (VyrPasteboardContentType): true for the types
    // 1 to 7 whether or not the data reads, false for any other.
    bool handlePasteboardData(const QByteArray& data, unsigned type,
                              const QVariant& context) override;
    bool handlePasteboardDataFromURL(const QUrl& url, const QVariant& context) override;
    // Clipboard or drop content through the window's pasteboard reader; when none of it can
    // be added the status row says so. Answers the reader's answer.
    bool importPasteboard(const QMimeData* mimeData);
    // The open dialog of doAddFromFiles while it is open.
    QFileDialog* addFromFilesDialog() const { return addFromFilesDialog_; }

public slots:
    // For callers by name: a scanned image.
    void addFromImageWithImage(const Platform::Image& image) { addFromImage(image); }
    // The window's Paste command: the clipboard's content.
    void paste();
    // The open dialog, several files at once; each chosen file in the dialog's order.
    void doAddFromFiles();

protected:
    // The task bodies, on worker threads of the queue.
    void performAddPDF(const std::shared_ptr<SmartPDFDocument>& document, Task& task);
    void performAddImage(const Platform::Image& image, const QString& input, Task& task);
    void performWebsiteImport(const QUrl& url, Task& task);
    void performMailImport(const QUrl& url, Task& task);
    void performMailImport(const QByteArray& data, const QString& input, Task& task);
    // Main thread: the PDF view goes to the page of the first id, when there is one.
    virtual void goToFirstInsertedPage(const QStringList& ids);
    virtual void showPage(qint64 index);
    // An input that added nothing: a warning line with the reason, and one message in the
    // status row, which counts the inputs when several fail while it shows. Any thread.
    virtual void reportAddFailure(const QString& input, const QString& reason);

private:
    void addFromPDFData(const QByteArray& data, bool sidecar);
    void addFromImageData(const QByteArray& data);
    void addFromPDFFile(const QString& path);
    void addFromImageFile(const QString& path);
    void addPDFTask(const QString& input, std::function<std::shared_ptr<SmartPDFDocument>()> open);
    void addImageTask(const QString& input, std::function<QByteArray()> read);
    void scheduleTask(const QString& title, TaskBody body);
    void addChosenFiles(const QStringList& paths);

    QFileDialog* addFromFilesDialog_ = nullptr;
    int shownAddFailures_ = 0;                 // main thread
    std::atomic<int> pasteboardDelegateCalls_{0};
    // ----- end of adding pages -----

    // ----- PasteboardControllerOCR.cpp: text recognition of pages -----
public:
    // Queues "Text Recognition" of the page with the record id; no barrier. Any thread.
    virtual void ocrForPage(const QString& id);
    // A moment later, once the page changes already asked for are done: recognition of every
    // page, in page order, then a "Summarize" barrier. Main thread.
    virtual void triggerOCR();

public slots:
    // The window's Recognise Text command.
    void doOCR();

protected:
    // The body of "Text Recognition": the page's text is stored into its record as it is
    // when the recognition ends; a cancelled task leaves the page as it was.
    void performOCR(const QString& id, Task& task);

public:
    // ----- end of PasteboardControllerOCR.cpp -----
};
