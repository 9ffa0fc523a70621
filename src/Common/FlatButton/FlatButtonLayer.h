#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QVariantAnimation;

// One layer of a flat button's picture: a frame in its parent's coordinates, colours by key
// ("backgroundColor", "borderColor", "shadowColor") that can be animated one key at a time,
// and whatever else the button's layers need (corner, border, shadow, mask, text). The button
// paints its layers; a layer only holds their values and tells when its picture changes.
//
// A colour key holds its model value (the value after any animation) and, while an animation
// runs, a presentation value between the two. An animation stays with the layer after it has
// ended, until it is replaced under its key or removed. Main thread only.
class FlatButtonLayer : public QObject {
    Q_OBJECT

public:
    static constexpr const char* backgroundColorKey = "backgroundColor";
    static constexpr const char* borderColorKey = "borderColor";
    static constexpr const char* shadowColorKey = "shadowColor";

    explicit FlatButtonLayer(QObject* parent = nullptr);
    ~FlatButtonLayer() override;

    // The model value of a colour key; none until one is set.
    std::optional<QColor> value(const QString& keyPath) const;
    void setValue(const QString& keyPath, const QColor& color);
    // What is shown: the running animation's value, else the model value, else none.
    std::optional<QColor> presentationValue(const QString& keyPath) const;

    // Animates the key to `color` over `duration` seconds and sets the model value to it. When
    // the model value already is that colour, nothing is added and nothing is set. A running
    // animation of the key is replaced; the new one starts at what is shown now.
    void animate(const QColor& color, const QString& keyPath, double duration);
    QStringList animationKeys() const;
    QVariantAnimation* animation(const QString& keyPath) const;
    void removeAllAnimations();

    QRectF frame;
    qreal cornerRadius = 0;
    qreal borderWidth = 0;
    bool masksToBounds = false;
    qreal shadowRadius = 3;  // the platform layer's defaults until written
    float shadowOpacity = 0;
    QPointF shadowOffset{0, -3};
    QImage mask;  // where it is opaque the background colour shows
    QRectF maskFrame;
    QString text;
    QFont font;
    std::optional<QColor> foregroundColor;

signals:
    // A shown value changed: the owner repaints.
    void changed();

private:
    QHash<QString, QColor> values_;
    QHash<QString, QVariantAnimation*> animations_;
};
