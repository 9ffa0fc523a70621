#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QPointer>

#include "Common/FlatButton/FlatButtonLayer.h"

// A push button with a flat look of its own: a bordered background with rounded corners, an
// icon tinted with a plain colour (the image only gives the icon's shape), an optional
// alternate icon, a title, and an optional glow around icon and title. Every colour has a
// normal and an active value; the active set shows while the button is on, and a change
// between the sets is a short colour animation. It is momentary (on while pressed) by
// default, or a toggle.
//
// The appearance properties are Qt properties, so .ui files set them. The picture is a small
// tree of layers (FlatButtonLayer) that the button paints:
//   the button's own layer (background, border, corners)
//     container (its shadow is the glow)
//       icon, alternate icon (tinted through their image masks), title.
// No colour is applied when the button is made: the first change of an appearance property,
// the first setOn() that changes the state, or the first press applies the whole set.
//
// The action of a press goes to explicit receivers only: the target's method named by
// setAction() (called with the button when it takes a QObject*), and whoever is connected to
// clicked(). Main thread only.
class FlatButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool momentary READ momentary WRITE setMomentary)
    Q_PROPERTY(double onAnimationDuration READ onAnimationDuration WRITE setOnAnimationDuration)
    Q_PROPERTY(double offAnimationDuration READ offAnimationDuration WRITE setOffAnimationDuration)
    Q_PROPERTY(double glowRadius READ glowRadius WRITE setGlowRadius)
    Q_PROPERTY(float glowOpacity READ glowOpacity WRITE setGlowOpacity)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor activeBorderColor READ activeBorderColor WRITE setActiveBorderColor)
    Q_PROPERTY(QColor buttonColor READ buttonColor WRITE setButtonColor)
    Q_PROPERTY(QColor activeButtonColor READ activeButtonColor WRITE setActiveButtonColor)
    Q_PROPERTY(QColor iconColor READ iconColor WRITE setIconColor)
    Q_PROPERTY(QColor activeIconColor READ activeIconColor WRITE setActiveIconColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor activeTextColor READ activeTextColor WRITE setActiveTextColor)
    Q_PROPERTY(ImagePosition imagePosition READ imagePosition WRITE setImagePosition)
    Q_PROPERTY(QPixmap image READ image WRITE setImage)
    Q_PROPERTY(QPixmap alternateImage READ alternateImage WRITE setAlternateImage)
    Q_PROPERTY(int state READ state WRITE setState)

public:
    // Where the image stands beside the title.
    enum ImagePosition {
        NoImage = 0,
        ImageOnly = 1,
        ImageLeft = 2,
        ImageRight = 3,
        ImageBelow = 4,
        ImageAbove = 5,
        ImageOverlaps = 6,
    };
    Q_ENUM(ImagePosition)

    static constexpr int offState = 0;
    static constexpr int onState = 1;
    static constexpr int mixedState = -1;

    explicit FlatButton(QWidget* parent = nullptr);
    FlatButton(const QString& title, QWidget* parent = nullptr);
    ~FlatButton() override;

    bool momentary() const { return momentary_; }
    virtual void setMomentary(bool momentary);
    double onAnimationDuration() const { return onAnimationDuration_; }
    virtual void setOnAnimationDuration(double seconds);
    double offAnimationDuration() const { return offAnimationDuration_; }
    virtual void setOffAnimationDuration(double seconds);
    double glowRadius() const { return glowRadius_; }
    virtual void setGlowRadius(double radius);
    float glowOpacity() const { return glowOpacity_; }
    virtual void setGlowOpacity(float opacity);
    double cornerRadius() const { return cornerRadius_; }
    virtual void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    virtual void setBorderWidth(double width);
    QColor borderColor() const { return borderColor_; }
    virtual void setBorderColor(const QColor& color);
    QColor activeBorderColor() const { return activeBorderColor_; }
    virtual void setActiveBorderColor(const QColor& color);
    QColor buttonColor() const { return buttonColor_; }
    virtual void setButtonColor(const QColor& color);
    QColor activeButtonColor() const { return activeButtonColor_; }
    virtual void setActiveButtonColor(const QColor& color);
    QColor iconColor() const { return iconColor_; }
    virtual void setIconColor(const QColor& color);
    QColor activeIconColor() const { return activeIconColor_; }
    virtual void setActiveIconColor(const QColor& color);
    QColor textColor() const { return textColor_; }
    virtual void setTextColor(const QColor& color);
    QColor activeTextColor() const { return activeTextColor_; }
    virtual void setActiveTextColor(const QColor& color);

    // The platform button's values the look depends on.
    ImagePosition imagePosition() const { return imagePosition_; }
    void setImagePosition(ImagePosition position);
    QPixmap image() const { return image_; }
    void setImage(const QPixmap& image);
    QPixmap alternateImage() const { return alternateImage_; }
    void setAlternateImage(const QPixmap& image);
    // The title (the button's text); a title set with setText() from outside, such as by the
    // run-time localisation, reaches the title layer before the next paint.
    QString title() const { return text(); }
    void setTitle(const QString& title);
    // 1 on, 0 off, -1 mixed; only on counts as on. Setting the state applies no colours.
    int state() const { return state_; }
    void setState(int state);
    bool isOn() const { return state_ == onState; }
    // Turns the button on or off; a change runs the colour animation of the new state.
    virtual void setOn(bool on);

    // The receiver of the action and the name of its method.
    void setTarget(QObject* target) { target_ = target; }
    QObject* target() const { return target_; }
    void setAction(const QByteArray& method) { action_ = method; }
    QByteArray action() const { return action_; }

    // The opacity the button is drawn with: 1.0 enabled, 0.5 disabled.
    qreal alphaValue() const { return alphaValue_; }
    bool isMouseDown() const { return mouseDown_; }

    // The layers, for those who look at what the button shows.
    FlatButtonLayer& buttonLayer() const { return *buttonLayer_; }
    FlatButtonLayer& containerLayer() const { return *containerLayer_; }
    FlatButtonLayer& iconLayer() const { return *iconLayer_; }
    FlatButtonLayer& alternateIconLayer() const { return *alternateIconLayer_; }
    FlatButtonLayer& titleLayer() const { return *titleLayer_; }

    // Where icon and title go in a button of size `bounds` (origin top left, y downwards):
    // the icon keeps its size and, for positions other than left, right, below and above, its
    // origin; the title gets its size.
    struct Frames {
        QRectF icon;
        QRectF title;
    };
    static Frames layoutFrames(ImagePosition position, const QSizeF& bounds,
                               const QRectF& iconFrame, const QSizeF& titleSize);

    QSize sizeHint() const override;

protected:
    virtual void setupLayers();
    virtual void setupTitle();
    virtual void layoutTitleAndIcon();
    virtual void setupImage();
    virtual void removeAnimations();
    virtual void animateColor(bool on);

    // The press rules: they alone decide the state and the action of a press.
    virtual void pressDown();
    virtual void pointerEntered();
    virtual void pointerExited();
    virtual void pressUp();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void sendAction();
    void paintLayerContents(QPainter& painter, const FlatButtonLayer& layer) const;
    void paintGlow(QPainter& painter) const;
    void syncTitle();

    FlatButtonLayer* buttonLayer_;
    FlatButtonLayer* containerLayer_;
    FlatButtonLayer* iconLayer_;
    FlatButtonLayer* alternateIconLayer_;
    FlatButtonLayer* titleLayer_;
    bool mouseDown_ = false;
    bool pointerInside_ = false;

    bool momentary_ = true;
    double onAnimationDuration_ = 0;
    double offAnimationDuration_ = 0.1;
    double glowRadius_ = 0;
    float glowOpacity_ = 0;
    double cornerRadius_ = 4;
    double borderWidth_ = 1;
    QColor borderColor_;
    QColor activeBorderColor_;
    QColor buttonColor_;
    QColor activeButtonColor_;
    QColor iconColor_;
    QColor activeIconColor_;
    QColor textColor_;
    QColor activeTextColor_;

    ImagePosition imagePosition_ = ImageLeft;
    QPixmap image_;
    QPixmap alternateImage_;
    int state_ = offState;
    qreal alphaValue_ = 1.0;
    QPointer<QObject> target_;
    QByteArray action_;
};
