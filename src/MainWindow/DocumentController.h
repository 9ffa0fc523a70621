#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <vector>

class QMenu;
class QWidget;
class SmartDocument;

// The application's documents: untitled ones ("Untitled", "Untitled 2", ...), the files opened
// (a second open of a file raises its window), Open Recent, saving, and the questions asked
// before a document with changes or with running work goes. Dialogs are Qt's own, modal to the
// document's window. Main thread only.
class DocumentController : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRecentDocuments = 10;

    explicit DocumentController(QObject* parent = nullptr);
    ~DocumentController() override;

    // The controller the application made; none before.
    static DocumentController* shared();

    const std::vector<SmartDocument*>& documents() const { return documents_; }
    // The document of the active window, else the one opened last.
    SmartDocument* currentDocument() const;
    SmartDocument* documentForFile(const QString& path) const;

    // A new empty document with its window shown.
    SmartDocument* openUntitledDocument();
    // The document of the file, opened (or, when open already, raised) with its window shown;
    // none, after telling the user, when the file cannot be opened.
    SmartDocument* openDocumentWithContentsOfURL(const QUrl& url);

    // Saves to the document's file, or asks for one. False when not saved (cancelled, or it
    // failed: the user was told, the old file is as it was, the document stays edited).
    bool saveDocument(SmartDocument* document);
    bool saveDocumentAs(SmartDocument* document);
    // Writes to the path, telling the user when it fails.
    bool saveDocumentTo(SmartDocument* document, const QString& path);

    // Asks what the document needs (stop its running work? save its changes?) and closes it;
    // false when the user keeps it open. The window hides at once and goes once its running
    // tasks have ended.
    bool closeDocument(SmartDocument* document);
    // Closes every document in turn; false as soon as one is kept.
    bool closeAllDocuments();
    // Documents whose windows are still waiting for their tasks to end.
    int closingCount() const { return closing_; }

    // The files opened or saved last, newest first, existing ones only.
    QStringList recentDocuments() const;
    void noteRecentDocument(const QString& path);
    void clearRecentDocuments();

    // The application ends when its last document has gone (not for tests).
    void setQuitsWhenLastDocumentCloses(bool quits) { quitsWhenLastDocumentCloses_ = quits; }

    // Where a file dialog starts: the folder used last, else the home folder.
    QString dialogFolder() const;

public slots:
    void newDocument();
    // The open dialog, for PDF files.
    void openDocument();
    // Fills the Open Recent menu.
    void populateOpenRecent(QMenu* menu);
    // Closes every document, asking as closing does, then ends the application.
    void quit();

    // ----- DocumentControllerWindows.cpp: the Window menu -----
    // One item per document, the active one checked; choosing one brings its window to the front.
    void populateWindowMenu(QMenu* menu);
    // The active document's window goes to the task bar.
    void minimizeWindow();
    // ----- end of DocumentControllerWindows.cpp -----

signals:
    void documentAdded(SmartDocument* document);
    // After the document and its window have gone.
    void documentRemoved();
    // Every document has gone after quit(); the application's event loop ends next.
    void willQuit();

private:
    void addDocument(SmartDocument* document);
    void showWindows(SmartDocument* document);
    QString nextUntitledName() const;
    QWidget* windowOf(SmartDocument* document) const;
    void finishClosing();
    // Asked when the document's tasks still run; false keeps the document.
    bool askToStopWork(SmartDocument* document);
    // Save, Don't Save or Cancel; false keeps the document.
    bool askToSaveChanges(SmartDocument* document);
    void showCannotOpen(const QUrl& url);

    std::vector<SmartDocument*> documents_;
    int closing_ = 0;
    bool quitting_ = false;
    bool quitsWhenLastDocumentCloses_ = false;
    QString lastFolder_;
};
