#pragma once

#include "MainWindow/SmartDocumentError.h"
#include "Platform/UndoManager.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DocumentController;
class MainViewController;
class MainWindowController;
class SmartPDFDocumentManager;

// One open PDF: it owns the document manager for its whole life, reads and writes the PDF
// through it, and makes the document's one window. The manager's undo manager is the
// document's, so every page change marks the document edited. There is no autosave.
class SmartDocument : public QObject {
    Q_OBJECT
public:
    // A new document with a manager of its own (or the one given, for tests).
    explicit SmartDocument(std::shared_ptr<SmartPDFDocumentManager> manager = nullptr,
                           QObject* parent = nullptr);
    ~SmartDocument() override;

    const std::shared_ptr<SmartPDFDocumentManager>& manager() const { return manager_; }
    Platform::UndoManager* undoManager() const { return undoManager_; }

    // The file; empty for a document that has never been saved.
    QString filePath() const { return filePath_; }
    void setFilePath(const QString& path);
    // The file's name, or the untitled name given by the document controller.
    QString displayName() const;
    void setUntitledName(const QString& name);

    // Changes since the last save (or since the file was read), by the undo manager's count.
    bool isEdited() const;
    // The current state is the saved one.
    void markSaved();

    // Loads the file into the manager; false with cannotOpenURL when it cannot be read, is no
    // PDF, or needs a password.
    bool readFromURL(const QUrl& url, SmartDocumentError* error = nullptr);
    // The PDF as it would be saved (Producer and Creator set); none when the manager has no
    // data. The type is not consulted.
    std::optional<QByteArray> dataOfType(const QString& type = QStringLiteral("PDF")) const;
    // Writes the data to the file atomically; on failure the file stays as it was and the
    // reason goes to `errorText`. A success makes the file the document's and marks it saved.
    bool writeToFile(const QString& path, QString* errorText = nullptr);

    // Makes the document's window: a MainWindowController whose content is a
    // MainViewController of the same manager, representing this document.
    void makeWindowControllers();
    const std::vector<MainWindowController*>& windowControllers() const { return windowControllers_; }
    // The first window's content controller; none without a window.
    MainViewController* viewController() const;

    // Whether the command is enabled: "saveDocumentAs" needs the window's controller, a page
    // and an idle task queue; "undo" and "redo" need something to undo or redo.
    bool validateUserInterfaceItem(const QString& action) const;

    DocumentController* documentController() const;
    void setDocumentController(DocumentController* controller);

    // Ends the document: the window's tasks are cancelled and, once the running ones have
    // ended, the window goes, then `done` runs (main thread, later). The window hides at once.
    void close(std::function<void()> done);

public slots:
    void saveDocument();
    void saveDocumentAs();
    void closeDocument();
    void undo();
    void redo();

signals:
    // The edited state, the name or the undo stacks changed: titles and commands follow.
    void changed();

private:
    std::shared_ptr<SmartPDFDocumentManager> manager_;
    QPointer<Platform::UndoManager> undoManager_;
    QString filePath_;
    QString untitledName_;
    std::vector<MainWindowController*> windowControllers_;
    QPointer<QObject> documentController_;  // a DocumentController
};
