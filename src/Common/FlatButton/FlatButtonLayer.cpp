/*
 * Keeps a layer's colours by key and moves them over time. The settled value of a key is in one
 * table and its animation, if it has one, in another; reading the shown colour prefers a running
 * animation and falls back to the settled value. Writes and animation steps emit changed(), so
 * that the owner can repaint.
 */
#include "Common/FlatButton/FlatButtonLayer.h"

#include <QVariantAnimation>

FlatButtonLayer::FlatButtonLayer(QObject* parent) : QObject(parent) {}

FlatButtonLayer::~FlatButtonLayer() = default;

std::optional<QColor> FlatButtonLayer::value(const QString& keyPath) const {
    const auto it = values_.constFind(keyPath);
    if (it == values_.cend()) return std::nullopt;
    return *it;
}

void FlatButtonLayer::setValue(const QString& keyPath, const QColor& color) {
    values_.insert(keyPath, color);
    emit changed();
}

std::optional<QColor> FlatButtonLayer::presentationValue(const QString& keyPath) const {
    // An ended animation stays in the table, so its state is checked as well; otherwise it would
    // hide a colour written later with setValue().
    if (QVariantAnimation* running = animation(keyPath);
        running && running->state() == QAbstractAnimation::Running)
        return running->currentValue().value<QColor>();
    return value(keyPath);
}

void FlatButtonLayer::animate(const QColor& color, const QString& keyPath, double duration) {
    const std::optional<QColor> current = value(keyPath);
    if (current && *current == color) return;
    // From what is shown now; a key without a colour shows nothing, so it fades in from clear.
    const QColor from =
        presentationValue(keyPath).value_or(QColor(color.red(), color.green(), color.blue(), 0));
    // The start colour is read before this line because the old animation may supply it. For a key
    // without an animation take() gives null, which delete accepts.
    delete animations_.take(keyPath);
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(from);
    animation->setEndValue(color);
    // Seconds become whole milliseconds, rounded to the nearest: 0.25 gives 250. A negative
    // duration counts as 0.
    animation->setDuration(int(qMax(0.0, duration) * 1000.0 + 0.5));
    connect(animation, &QVariantAnimation::valueChanged, this, &FlatButtonLayer::changed);
    connect(animation, &QVariantAnimation::finished, this, &FlatButtonLayer::changed);
    animations_.insert(keyPath, animation);
    // The target is stored at once, so a second call with the same colour returns early even while
    // this animation runs.
    values_.insert(keyPath, color);
    animation->start();
    emit changed();
}

QStringList FlatButtonLayer::animationKeys() const {
    QStringList keys = animations_.keys();
    keys.sort();
    return keys;
}

QVariantAnimation* FlatButtonLayer::animation(const QString& keyPath) const {
    return animations_.value(keyPath, nullptr);
}

void FlatButtonLayer::removeAllAnimations() {
    if (animations_.isEmpty()) return;
    qDeleteAll(animations_);
    animations_.clear();
    emit changed();
}
