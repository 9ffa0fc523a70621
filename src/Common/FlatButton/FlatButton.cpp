/*
 * Turns pointer and space bar input into an on or off state, layer colours and an action call. The
 * press handlers flip the state through setOn(), which has animateColor() pass the matching colour
 * set to the layers; a layer that changes asks the button to repaint. Most appearance setters
 * store their value and run animateColor() again for the current state. Title, font and images are
 * copied into the layers by setupTitle() and setupImage(), which then lay out icon and title anew.
 */
#include "Common/FlatButton/FlatButton.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>

namespace {

// The platform's named colours the defaults are given in.
QColor darkGrayColor() { return QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3); }
QColor grayColor() { return QColor::fromRgbF(0.5f, 0.5f, 0.5f); }
QColor clearColor() { return QColor(0, 0, 0, 0); }

// Layer colours are addressed by key, so the same animate() call serves background, border and
// shadow.
const QString kBackground = QString::fromLatin1(FlatButtonLayer::backgroundColorKey);
const QString kBorder = QString::fromLatin1(FlatButtonLayer::borderColorKey);
const QString kShadow = QString::fromLatin1(FlatButtonLayer::shadowColorKey);

}  // namespace

FlatButton::FlatButton(QWidget* parent)
    : QAbstractButton(parent),
      buttonLayer_(new FlatButtonLayer(this)),
      containerLayer_(new FlatButtonLayer(this)),
      iconLayer_(new FlatButtonLayer(this)),
      alternateIconLayer_(new FlatButtonLayer(this)),
      titleLayer_(new FlatButtonLayer(this)),
      borderColor_(darkGrayColor()),
      activeBorderColor_(Qt::white),
      buttonColor_(Qt::white),
      activeButtonColor_(Qt::white),
      iconColor_(grayColor()),
      activeIconColor_(Qt::black),
      textColor_(grayColor()),
      activeTextColor_(grayColor()) {
    // A change in one layer repaints the whole button. qOverload picks the update() without
    // arguments among QWidget's overloads.
    for (FlatButtonLayer* layer :
         {buttonLayer_, containerLayer_, iconLayer_, alternateIconLayer_, titleLayer_})
        connect(layer, &FlatButtonLayer::changed, this, qOverload<>(&QWidget::update));
    // Virtual, but during construction this class's version runs, not a subclass's override; a
    // subclass has to do its own layer setup in its own constructor.
    setupLayers();
}

FlatButton::FlatButton(const QString& title, QWidget* parent) : FlatButton(parent) {
    setTitle(title);
}

FlatButton::~FlatButton() = default;

void FlatButton::setupLayers() {
    buttonLayer_->masksToBounds = false;
    containerLayer_->masksToBounds = false;
    // Radius and border width repeat the defaults of cornerRadius_ and borderWidth_ in the header;
    // change them together, or the getters and the picture disagree.
    buttonLayer_->cornerRadius = 4;
    buttonLayer_->borderWidth = 1;
    iconLayer_->masksToBounds = true;
    alternateIconLayer_->masksToBounds = true;
    // With no offset the glow spreads evenly to all sides. Its colour starts clear, so none shows
    // until animateColor() gives it one.
    containerLayer_->shadowOffset = QPointF(0, 0);
    containerLayer_->setValue(kShadow, clearColor());
    containerLayer_->frame = QRectF(0, 0, width(), height());
    setupTitle();
    setupImage();
}

void FlatButton::setupTitle() {
    titleLayer_->text = text();
    titleLayer_->font = font();
    layoutTitleAndIcon();
}

// The image serves only as a mask; the tint is the layer's background colour. Frames use
// device-independent sizes: a 64 by 64 pixmap with a pixel ratio of 2 gets a 32 by 32 frame. An
// alternate image set before the main one waits until setImage() comes through here again.
void FlatButton::setupImage() {
    if (image_.isNull()) return;
    const QRectF iconRect(QPointF(0, 0), image_.deviceIndependentSize());
    iconLayer_->mask = image_.toImage();
    iconLayer_->maskFrame = iconRect;
    iconLayer_->frame = iconRect;
    if (!alternateImage_.isNull()) {
        const QRectF alternateRect(QPointF(0, 0), alternateImage_.deviceIndependentSize());
        alternateIconLayer_->mask = alternateImage_.toImage();
        alternateIconLayer_->maskFrame = alternateRect;
        alternateIconLayer_->frame = alternateRect;
    }
    layoutTitleAndIcon();
}

void FlatButton::removeAnimations() {
    // The button's layer and its direct sublayer only; icons and title keep theirs.
    buttonLayer_->removeAllAnimations();
    containerLayer_->removeAllAnimations();
}

// Applies the whole colour set of the given state without changing state_, so setters can call it
// just to refresh. Background, border and icon run over the duration of the state being entered.
void FlatButton::animateColor(bool on) {
    removeAnimations();
    const double duration = on ? onAnimationDuration_ : offAnimationDuration_;
    const QColor background = on ? activeButtonColor_ : buttonColor_;
    const QColor text = on ? activeTextColor_ : textColor_;
    const QColor icon = on ? activeIconColor_ : iconColor_;
    const QColor border = on ? activeBorderColor_ : borderColor_;

    buttonLayer_->animate(background, kBackground, duration);
    buttonLayer_->animate(border, kBorder, duration);
    // The title colour is assigned directly and switches at once, without the animation.
    titleLayer_->foregroundColor = text;
    if (!alternateImage_.isNull()) {
        // Off shows the icon, on the alternate icon in the active colour.
        iconLayer_->animate(on ? clearColor() : iconColor_, kBackground, duration);
        alternateIconLayer_->animate(on ? activeIconColor_ : clearColor(), kBackground, duration);
    } else {
        // Without an alternate image the one icon stays visible and only changes its tint.
        iconLayer_->animate(icon, kBackground, duration);
    }
    // The glow needs both values: a radius of 5 with an opacity of 0 starts no shadow animation.
    // It borrows the active icon colour, having none of its own.
    if (glowRadius_ > 0 && glowOpacity_ > 0)
        containerLayer_->animate(on ? activeIconColor_ : clearColor(), kShadow, duration);
    update();
}

// Asking for the state already shown starts no new animation. Mixed counts as not on: from -1,
// setOn(false) returns and leaves -1, while setOn(true) moves to 1.
void FlatButton::setOn(bool on) {
    if (on == isOn()) return;
    state_ = on ? onState : offState;
    animateColor(isOn());
}

void FlatButton::setState(int state) {
    state_ = state;
    update();
}

// --- Appearance properties: each change applies the colours of the current state.

void FlatButton::setMomentary(bool momentary) {
    momentary_ = momentary;
    animateColor(isOn());
}

void FlatButton::setOnAnimationDuration(double seconds) { onAnimationDuration_ = seconds; }

void FlatButton::setOffAnimationDuration(double seconds) { offAnimationDuration_ = seconds; }

void FlatButton::setGlowRadius(double radius) {
    glowRadius_ = radius;
    containerLayer_->shadowRadius = radius;
    animateColor(isOn());
}

void FlatButton::setGlowOpacity(float opacity) {
    glowOpacity_ = opacity;
    containerLayer_->shadowOpacity = opacity;
    animateColor(isOn());
}

// Affects the shape only: the layer takes the value directly, and the colours stay as they are.
// setBorderWidth() works the same way.
void FlatButton::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    buttonLayer_->cornerRadius = radius;
    update();
}

void FlatButton::setBorderWidth(double width) {
    borderWidth_ = width;
    buttonLayer_->borderWidth = width;
    update();
}

// Each writer applies the set of the current state, even if the new colour belongs to the other
// one; that colour then shows at the next change of state.
#define QUILLO_FLAT_COLOR_WRITER(setter, field)    \
    void FlatButton::setter(const QColor& color) { \
        field = color;                             \
        animateColor(isOn());                      \
    }
QUILLO_FLAT_COLOR_WRITER(setBorderColor, borderColor_)
QUILLO_FLAT_COLOR_WRITER(setActiveBorderColor, activeBorderColor_)
QUILLO_FLAT_COLOR_WRITER(setButtonColor, buttonColor_)
QUILLO_FLAT_COLOR_WRITER(setActiveButtonColor, activeButtonColor_)
QUILLO_FLAT_COLOR_WRITER(setIconColor, iconColor_)
QUILLO_FLAT_COLOR_WRITER(setActiveIconColor, activeIconColor_)
QUILLO_FLAT_COLOR_WRITER(setTextColor, textColor_)
QUILLO_FLAT_COLOR_WRITER(setActiveTextColor, activeTextColor_)
#undef QUILLO_FLAT_COLOR_WRITER

// --- The platform button's values.

void FlatButton::setImagePosition(ImagePosition position) {
    imagePosition_ = position;
    layoutTitleAndIcon();
}

void FlatButton::setImage(const QPixmap& image) {
    image_ = image;
    setupImage();
    updateGeometry();
}

void FlatButton::setAlternateImage(const QPixmap& image) {
    alternateImage_ = image;
    setupImage();
}

void FlatButton::setTitle(const QString& title) {
    setText(title);
    setupTitle();
}

// setText() does not pass through setTitle(), so the layer's copy is compared with the button's
// text and font, and rebuilt only when one differs.
void FlatButton::syncTitle() {
    if (titleLayer_->text != text() || titleLayer_->font != font()) setupTitle();
}

void FlatButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    layoutTitleAndIcon();
}

void FlatButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // A disabled button is drawn faded and lets clicks through to what lies below it.
        alphaValue_ = isEnabled() ? 1.0 : 0.5;
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
        update();
    } else if (event->type() == QEvent::FontChange) {
        // The title layer holds its own copy of the font, and the layout depends on the title's
        // size.
        setupTitle();
    }
}

bool FlatButton::hitButton(const QPoint& pos) const { return isEnabled() && rect().contains(pos); }

// --- Press rules. The base class's own tracking is not used.

void FlatButton::pressDown() {
    if (!isEnabled()) return;
    mouseDown_ = true;
    // A press flips the state instead of turning it on, so a toggle that is on goes off as soon as
    // it is pressed.
    setOn(!isOn());
}

void FlatButton::pointerEntered() {
    if (mouseDown_) setOn(!isOn());
}

// Flipping again undoes the press. With mouseDown_ cleared, the later release finds no press and
// sends no action.
void FlatButton::pointerExited() {
    if (!mouseDown_) return;
    setOn(!isOn());
    mouseDown_ = false;  // the press is cancelled
}

// The state settles before the action goes out, so receivers see the final value. Starting from
// off, a momentary button goes 0, 1, 0 and emits clicked(false); a toggle goes 0, 1, stays there
// and emits clicked(true).
void FlatButton::pressUp() {
    if (!mouseDown_) return;
    mouseDown_ = false;
    if (momentary_) setOn(!isOn());
    sendAction();
}

void FlatButton::sendAction() {
    emit clicked(isOn());
    // Checked after the signal on purpose: target_ is a QPointer, so a target deleted by a slot of
    // clicked() reads as null here.
    if (!target_ || action_.isEmpty()) return;
    const QMetaObject* meta = target_->metaObject();
    const auto find = [&](const char* parameters) {
        return meta->indexOfMethod(
            QMetaObject::normalizedSignature(action_ + parameters).constData());
    };
    // The first signature that exists wins, and only one method is called. Each pointer type is
    // tried separately because the lookup matches signatures exactly and does not convert
    // arguments. For an action "save" the order is save(QObject*), save(QAbstractButton*),
    // save(FlatButton*), save().
    if (int index = find("(QObject*)"); index >= 0) {
        meta->method(index).invoke(target_, Qt::DirectConnection, Q_ARG(QObject*, this));
    } else if (int index = find("(QAbstractButton*)"); index >= 0) {
        meta->method(index).invoke(target_, Qt::DirectConnection, Q_ARG(QAbstractButton*, this));
    } else if (int index = find("(FlatButton*)"); index >= 0) {
        meta->method(index).invoke(target_, Qt::DirectConnection, Q_ARG(FlatButton*, this));
    } else if (int index = find("()"); index >= 0) {
        meta->method(index).invoke(target_, Qt::DirectConnection);
    } else {
        qWarning("FlatButton: %s has no method %s", meta->className(), action_.constData());
    }
}

// The base class handler is not called, as it would run its own press tracking and emit clicked()
// itself. Other mouse buttons are ignored, which passes the event on to the parent.
void FlatButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    pointerInside_ = true;
    pressDown();
    event->accept();
}

void FlatButton::mouseMoveEvent(QMouseEvent* event) {
    // While pressed the button holds the pointer; leaving and coming back show as moves.
    if (!mouseDown_) return event->ignore();
    const bool inside = rect().contains(event->position().toPoint());
    // Only crossing the edge counts; without this test every move would flip the state again.
    if (inside == pointerInside_) return;
    pointerInside_ = inside;
    if (inside)
        pointerEntered();
    else
        pointerExited();
}

void FlatButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    pressUp();
    event->accept();
}

void FlatButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    // Kept in step with the move handler, so that a following move does not report the same
    // crossing twice.
    pointerInside_ = true;
    pointerEntered();
}

void FlatButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    pointerInside_ = false;
    pointerExited();
}

void FlatButton::keyPressEvent(QKeyEvent* event) {
    // The space bar presses the button like the pointer does.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) return pressDown();
    // Goes to QWidget, past QAbstractButton, whose own key handling would act beside the press
    // rules. Auto-repeated space events end here too; treated as presses, they would flip the
    // state for as long as the key is held.
    QWidget::keyPressEvent(event);
}

void FlatButton::keyReleaseEvent(QKeyEvent* event) {
    // The release of an auto-repeat is no real release, so the action waits until the key comes
    // up.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) return pressUp();
    QWidget::keyReleaseEvent(event);
}
