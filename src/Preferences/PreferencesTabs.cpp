/*
 * Shows one tab view at a time under a row of checkable buttons and resizes the window to suit it.
 * addTabViewItem() gives each view an index that serves as its position in items_ and its button's
 * id, and a click carries that id to setSelectedTabIndex(). A switch has a fixed order:
 * tabViewWillSelect() records the incoming view's size, the views are swapped, then
 * tabViewDidSelect() sets the title and resizes from the record. Views out of sight have no
 * parent, so the destructor deletes them itself.
 */
#include "Preferences/PreferencesTabs.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "Common/TemplateImage.h"
#include "Kit/QZLocalize.h"
#include "Preferences/GeneralTab.h"
#include "Preferences/Squeeze/SqueezeTab.h"
#include "Preferences/TextRecognitionTab.h"

namespace {

constexpr int kResizeMilliseconds = 200;

}  // namespace

PreferencesTabs::PreferencesTabs(QWidget* parent)
    : QWidget(parent),
      toolbar_(new QWidget(this)),
      rule_(new QFrame(this)),
      buttons_(new QButtonGroup(this)),
      contentLayout_(new QVBoxLayout),
      resizeAnimation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("PreferencesWindow"));
    buttons_->setExclusive(true);
    // Both keep their own heights, so the view gets all the rest.
    toolbar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rule_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* toolbarLayout = new QHBoxLayout(toolbar_);
    toolbarLayout->setContentsMargins(8, 6, 8, 4);
    toolbarLayout->setSpacing(2);
    toolbarLayout->addStretch();
    auto* rule = static_cast<QFrame*>(rule_);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(rule);
    layout->addLayout(contentLayout_, 1);
    contentLayout_->setContentsMargins(0, 0, 0, 0);

    resizeAnimation_->setDuration(kResizeMilliseconds);
    resizeAnimation_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(resizeAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) {
                // The frame's top-left corner stays: the top edge does not move.
                QWidget* top = window();
                const QPoint corner = top->frameGeometry().topLeft();
                top->resize(value.toSize());
                if (top->frameGeometry().topLeft() != corner) top->move(corner);
            });

    // The order of these calls fixes the indices: General 0, Text Recognition 1, Squeeze 2. The
    // first call also selects its tab, and since this is a constructor, the select hooks that run
    // are this class's own, not a subclass's overrides.
    addTabViewItem(QStringLiteral("General"), QStringLiteral("GeneralTemplate"), new GeneralTab,
                   tabIndexGeneral_);
    addTabViewItem(QStringLiteral("Text Recognition"), QStringLiteral("OCRTemplate"),
                   new TextRecognitionTab, tabIndexOCR_);
    addTabViewItem(QStringLiteral("Squeeze"), QStringLiteral("SqueezeTemplate"), new SqueezeTab,
                   tabIndexSqueeze_);
    connect(buttons_, &QButtonGroup::idClicked, this, &PreferencesTabs::setSelectedTabIndex);
}

PreferencesTabs::~PreferencesTabs() {
    // The views not shown have no parent.
    for (TabViewItem& item : items_)
        if (item.view && item.view->parent() != this) delete item.view;
}

// The QPointer turns null if the window is ever destroyed, and the next call then makes a new one
// instead of returning a dangling reference.
PreferencesTabs& PreferencesTabs::shared() {
    static QPointer<PreferencesTabs> window;
    if (!window) window = new PreferencesTabs;
    return *window;
}

void PreferencesTabs::openPreferences() { shared().showWindow(); }

// The window is shown first, so a switch to the tab finds it visible and animates the resize.
void PreferencesTabs::openPreferencesOCR() {
    openPreferences();
    shared().selectOCR();
}

void PreferencesTabs::showWindow() {
    show();
    raise();
    activateWindow();
}

void PreferencesTabs::addTabViewItem(const QString& label, const QString& imageName, QWidget* view,
                                     int& indexField) {
    // A view that was not given a size of its own takes its preferred one.
    if (!view->testAttribute(Qt::WA_Resized)) view->resize(view->sizeHint());
    auto* button = new QToolButton(toolbar_);
    button->setObjectName(imageName);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setText(QZLocalize::localize(label));
    auto* toolbarLayout = static_cast<QHBoxLayout*>(toolbar_->layout());
    // The layout ends in a stretch, and count() - 1 is the place just before it: 0 for the first
    // button, 1 for the second. The buttons so keep the order in which they were added.
    toolbarLayout->insertWidget(toolbarLayout->count() - 1, button);
    items_.push_back({button->text(), imageName, view, button});
    // Counts in step with items_: from -1 it becomes 0 after the first push_back, the position
    // just filled.
    ++tabIndex_;
    indexField = tabIndex_;
    buttons_->addButton(button, tabIndex_);
    updateIcons();
    // The first tab added is the one shown.
    if (selected_ < 0) setSelectedTabIndex(tabIndex_);
}

QString PreferencesTabs::tabLabel(int index) const {
    return index >= 0 && index < count() ? items_[size_t(index)].label : QString();
}

QString PreferencesTabs::tabImageName(int index) const {
    return index >= 0 && index < count() ? items_[size_t(index)].imageName : QString();
}

// Null for an index out of range, which lets setSelectedTabIndex() ask for the previous view while
// selected_ is still -1, and null for a view that has been deleted.
QWidget* PreferencesTabs::tabView(int index) const {
    return index >= 0 && index < count() ? items_[size_t(index)].view.data() : nullptr;
}

QAbstractButton* PreferencesTabs::tabButton(int index) const {
    return index >= 0 && index < count() ? items_[size_t(index)].button : nullptr;
}

GeneralTab* PreferencesTabs::generalTab() const {
    return qobject_cast<GeneralTab*>(tabView(tabIndexGeneral_));
}

TextRecognitionTab* PreferencesTabs::textRecognitionTab() const {
    return qobject_cast<TextRecognitionTab*>(tabView(tabIndexOCR_));
}

SqueezeTab* PreferencesTabs::squeezeTab() const {
    return qobject_cast<SqueezeTab*>(tabView(tabIndexSqueeze_));
}

// The sizes are keyed by view pointer. A deleted view comes back null from tabView(), so its
// leftover key is not looked up.
std::optional<QSize> PreferencesTabs::recordedSize(int index) const {
    QWidget* view = tabView(index);
    if (!tabViewSizes_ || !view || !tabViewSizes_->contains(view)) return std::nullopt;
    return tabViewSizes_->value(view);
}

bool PreferencesTabs::isResizing() const {
    return resizeAnimation_->state() == QAbstractAnimation::Running;
}

void PreferencesTabs::selectOCR() { setSelectedTabIndex(tabIndexOCR_); }

void PreferencesTabs::setSelectedTabIndex(int index) {
    if (index < 0 || index >= count() || index == selected_) {
        // A request for the tab already shown, or for one that does not exist, ends here; the
        // shown tab's button is checked again so that the row agrees with the view.
        if (QAbstractButton* button = tabButton(selected_)) button->setChecked(true);
        return;
    }
    // Has to come before the view enters the layout, which would stretch it to the space at hand
    // and lose the size it had.
    tabViewWillSelect(index);
    if (QWidget* previous = tabView(selected_)) {
        contentLayout_->removeWidget(previous);
        previous->hide();
        previous->setParent(nullptr);
    }
    selected_ = index;
    TabViewItem& item = items_[size_t(index)];
    item.button->setChecked(true);
    if (item.view) {
        item.view->setParent(this);
        contentLayout_->addWidget(item.view);
        // setParent() leaves a widget hidden, so the view must be shown explicitly.
        item.view->show();
    }
    tabViewDidSelect(index);
}

void PreferencesTabs::tabViewWillSelect(int index) {
    // The size the view had when it was last shown (or was given at first).
    if (QWidget* view = tabView(index)) {
        if (!tabViewSizes_) tabViewSizes_.emplace();
        tabViewSizes_->insert(view, view->size());
    }
}

void PreferencesTabs::tabViewDidSelect(int index) {
    if (index < 0 || index >= count()) return;
    QWidget* top = window();
    if (top == this || top->isWindow()) top->setWindowTitle(tabLabel(index));
    if (const std::optional<QSize> size = recordedSize(index)) resizeWindowTo(*size);
}

// No width, because the buttons and the rule lie above the view, not beside it. Size hints are
// valid before the first layout, and the fixed vertical policies hold the real heights to them.
QSize PreferencesTabs::chromeSize() const {
    return QSize(0, toolbar_->sizeHint().height() + rule_->sizeHint().height());
}

// A 300x200 view under 60 pixels of chrome needs 300x260; a button row 340 wide raises that to
// 340x260. If this widget sits inside a larger window, the difference between the two is added: a
// 500x420 window around a 480x400 widget adds 20x20, so the window goes to 360x280.
void PreferencesTabs::resizeWindowTo(const QSize& viewSize) {
    QWidget* top = window();
    const QSize target =
        (viewSize + chromeSize()).expandedTo(QSize(toolbar_->sizeHint().width(), 0));
    const QSize content = top == this ? target : top->size() - size() + target;
    // Stopped ahead of both branches, or a resize still running towards the previous tab would
    // override this one.
    resizeAnimation_->stop();
    if (!top->isVisible()) {
        top->resize(content);
        return;
    }
    resizeAnimation_->setStartValue(top->size());
    resizeAnimation_->setEndValue(content);
    resizeAnimation_->start();
}

void PreferencesTabs::relocalize() {
    for (TabViewItem& item : items_) {
        item.label = QZLocalize::localize(item.label);
        item.button->setText(item.label);
        if (item.view) QZLocalize::localize(item.view);
    }
    if (QWidget* top = window(); selected_ >= 0 && top->isWindow())
        top->setWindowTitle(tabLabel(selected_));
}

// The colour goes into the icons as they are made, so they are made again when the palette
// changes.
void PreferencesTabs::updateIcons() {
    // Template images in the colour of the window's text, light and dark themes alike.
    const QColor color = palette().color(QPalette::WindowText);
    for (TabViewItem& item : items_)
        item.button->setIcon(TemplateImage::icon(item.imageName, color));
}

void PreferencesTabs::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and need no new lookup.
    if (!event->spontaneous()) relocalize();
    QWidget::showEvent(event);
}

void PreferencesTabs::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) updateIcons();
}
