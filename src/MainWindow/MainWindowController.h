#pragma once

#include <QObject>
#include <QPointer>

class SmartDocument;
class Window;
class QWidget;

// Makes the document's window and puts the content controller (the top of the controller
// chain) into it. It owns the window; the window owns its content.
class MainWindowController : public QObject {
    Q_OBJECT
public:
    explicit MainWindowController(SmartDocument* document);
    ~MainWindowController() override;

    SmartDocument* document() const { return document_; }
    Window* window() const { return window_; }

    QWidget* contentViewController() const;
    // The content becomes the window's central widget, and the window's commands are built
    // for it.
    void setContentViewController(QWidget* content);

    // Shows the window and brings it to the front, also when it was minimised.
    void showWindow();

private:
    QPointer<SmartDocument> document_;
    QPointer<Window> window_;
};
