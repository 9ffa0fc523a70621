#pragma once

#include "MainWindow/WindowActions.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <vector>

class MainViewController;
class MainWindowController;
class QMimeData;
class QToolBar;
class SmartDocument;
class VyrPasteboard;

// The document window. Drops and the application's imports reach the content controller's
// pasteboard helper; the menu bar and the toolbar are built from the window's command table
// and revalidated whenever the content controller or the document asks.
class Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Window(MainWindowController* controller);
    ~Window() override;

    MainWindowController* windowController() const { return controller_; }
    SmartDocument* document() const;
    // The content controller, when it is the top of the controller chain.
    MainViewController* content() const;
    // The content controller's pasteboard helper; none without one.
    VyrPasteboard* pasteboardHelper() const;

    // Not read or written by the window itself.
    QVariant name() const { return name_; }
    void setName(const QVariant& name) { name_ = name; }

    // While set, the window takes no import from the application (the compression menu sets
    // it while its pop-up is open).
    bool disallowContinuity() const { return disallowContinuity_.load(); }
    void setDisallowContinuity(bool disallow) { disallowContinuity_.store(disallow); }

    // The MIME types an import may bring: every image type Qt reads, then PDF.
    static QStringList conformingTypes();
    // The window for an import that returns `returnType`, unless imports are disallowed or the
    // type is none of conformingTypes(); the type sent is not consulted.
    QObject* validRequestorForSendType(const QString& sendType, const QString& returnType);
    // Hands the content to the pasteboard helper when it holds data of a conforming type.
    bool readSelectionFromPasteboard(const QMimeData* pasteboard);
    // The application's import of clipboard-like content into this window: each conforming
    // type the content offers is tried as a return type; false when none is taken.
    bool importSelection(const QMimeData* pasteboard);

    // Builds the menu bar and the toolbar for the current content (again when it changes).
    void buildActions();
    // The command's action; for a row with data, the one with that data.
    QAction* action(const QString& name, const QVariant& data = {}) const;
    QToolBar* toolBar() const { return toolBar_; }
    // Enables each command as its receiver answers, and checks the checkable ones.
    void revalidateActions();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Command {
        const WindowAction* row;
        QAction* action;
    };
    QObject* receiverOf(ActionReceiver receiver) const;
    void trigger(const WindowAction& row, QAction* action);
    void populate(const WindowAction& row, QMenu* menu);
    void populateInline(const WindowAction& row, QMenu* menu, QAction* mark);
    void updateTitle();

    MainWindowController* controller_;
    QVariant name_;
    std::atomic<bool> disallowContinuity_{false};
    QToolBar* toolBar_ = nullptr;
    std::vector<Command> commands_;
    QMetaObject::Connection documentConnection_;
    std::vector<QMetaObject::Connection> contentConnections_;
};
