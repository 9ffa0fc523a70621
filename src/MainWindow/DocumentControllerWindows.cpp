/*
 * Lists the open documents in the Window menu and minimises the current one's window.
 */
#include "MainWindow/DocumentController.h"

#include "MainWindow/MainWindowController.h"
#include "MainWindow/SmartDocument.h"
#include "MainWindow/Window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

void DocumentController::populateWindowMenu(QMenu* menu) {
    QWidget* active = QApplication::activeWindow();
    // Items are appended; unlike populateOpenRecent(), this does not clear the menu first.
    for (SmartDocument* document : documents_) {
        QWidget* window = windowOf(document);
        if (!window) continue;
        QAction* item = menu->addAction(document->displayName());
        item->setObjectName(QStringLiteral("windowMenuDocument"));
        item->setCheckable(true);
        item->setChecked(window == active);
        // The item can outlive the window, and a choice made then does nothing.
        QPointer<QWidget> target(window);
        connect(item, &QAction::triggered, this, [target] {
            if (!target) return;
            // Restores a minimised window, which raise() alone would not do.
            target->showNormal();
            target->raise();
            target->activateWindow();
        });
    }
}

void DocumentController::minimizeWindow() {
    if (QWidget* window = windowOf(currentDocument())) window->showMinimized();
}
