#include "Common/ExtensionView.h"

#include "Kit/QZLocalize.h"

#include <QResizeEvent>

ExtensionView::ExtensionView(QWidget* parent) : QWidget(parent) {}

ExtensionView::~ExtensionView() {
    // Shown contents are children and go with the container; a held one that is not shown
    // goes here.
    for (QWidget* held : {containerViewController_.data(), containerView_.data()})
        if (held && held->parentWidget() != this) delete held;
}

void ExtensionView::setContainerViewController(QWidget* controller) {
    QWidget* previous = containerViewController_;
    containerViewController_ = controller;
    if (previous != controller) release(previous);
    if (controller) show(controller);
}

void ExtensionView::setContainerView(QWidget* view) {
    QWidget* previous = containerView_;
    containerView_ = view;
    if (previous != view) release(previous);
    if (view) show(view);
}

void ExtensionView::show(QWidget* content) {
    resizeWindow(content);
    embed(content);
}

void ExtensionView::resizeWindow(QWidget* content) {
    // A container that is its own window is not in a window yet (an interface being built).
    QWidget* top = window();
    if (top == this) return;
    // An explicitly sized widget keeps its size; another one asks for its preferred size.
    const QSize size = content->testAttribute(Qt::WA_Resized) ? content->size() : content->sizeHint();
    if (!size.isValid()) return;
    const QPoint topLeft = top->frameGeometry().topLeft();
    top->resize(size);
    top->move(topLeft);
}

QRect ExtensionView::frameRectForContentSize(const QWidget* window, const QSize& size) {
    const QRect frame = window->frameGeometry();
    const QRect content = window->geometry();
    const QSize decorations(frame.width() - content.width(), frame.height() - content.height());
    return QRect(frame.topLeft(), size + decorations);
}

void ExtensionView::embed(QWidget* view) {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == view) continue;
        child->hide();
        child->setParent(nullptr);
        release(child);
    }
    view->setParent(this);
    view->setGeometry(rect());
    QZLocalize::localize(view);
    view->show();
}

void ExtensionView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(rect());
}

void ExtensionView::release(QWidget* content) {
    if (!content || content == containerViewController_ || content == containerView_) return;
    if (content->parentWidget() == this) return;  // still shown: it goes with the container
    content->deleteLater();
}
