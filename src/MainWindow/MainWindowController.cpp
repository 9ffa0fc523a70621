/*
 * Keeps one Window for a document, gives it its content and brings it to the front. The window is
 * held in a QPointer, so the methods that use it check for null first.
 */
#include "MainWindow/MainWindowController.h"

#include "MainWindow/SmartDocument.h"
#include "MainWindow/Window.h"

MainWindowController::MainWindowController(SmartDocument* document)
    : QObject(nullptr), document_(document), window_(new Window(this)) {}

// Deleting null is harmless, so a window already destroyed needs no check here.
MainWindowController::~MainWindowController() { delete window_.data(); }

QWidget* MainWindowController::contentViewController() const {
    return window_ ? window_->centralWidget() : nullptr;
}

void MainWindowController::setContentViewController(QWidget* content) {
    if (!window_) return;
    window_->setCentralWidget(content);
    // Window::content() reads the central widget, so the content must be in place before its
    // actions are built.
    window_->buildActions();
}

void MainWindowController::showWindow() {
    if (!window_) return;
    // A minimised window comes back as it was: show() and raise() leave it in the taskbar.
    if (window_->isMinimized())
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}
