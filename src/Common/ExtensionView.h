#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

// A plain container that shows one other widget filling it: either a controller's widget
// (containerViewController) or a given widget (containerView). Setting either embeds the new
// widget in place of what was shown; when the container already sits in a window, the window
// is first resized so that its content area takes the new widget's size, its top-left corner
// staying where it is.
//
// Both contents are owned by the container: each lives as long as it is held or shown.
// Setting one does not clear the other; the one set last is shown. Main thread only.
class ExtensionView : public QWidget {
    Q_OBJECT
public:
    explicit ExtensionView(QWidget* parent = nullptr);
    ~ExtensionView() override;

    QWidget* containerViewController() const { return containerViewController_; }
    // Empty only stores: what is shown stays.
    void setContainerViewController(QWidget* controller);

    QWidget* containerView() const { return containerView_; }
    void setContainerView(QWidget* view);

    // Replaces the container's child widgets by the view, which then follows the container's
    // size.
    void embed(QWidget* view);

    // The frame a window would get for a content area of the size, decorations included,
    // with the top-left corner of its current frame.
    static QRect frameRectForContentSize(const QWidget* window, const QSize& size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(QWidget* content);
    void resizeWindow(QWidget* content);
    // Deletes a content no longer held nor shown.
    void release(QWidget* content);

    QPointer<QWidget> containerViewController_;
    QPointer<QWidget> containerView_;
};
