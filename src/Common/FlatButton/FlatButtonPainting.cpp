// The flat button's picture: its layers, back to front.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Common/FlatButton/FlatButton.h"

namespace {

// The keys as QString, made once, because the layers look colours up by QString and painting asks
// for them repeatedly.
const QString kBackground = QString::fromLatin1(FlatButtonLayer::backgroundColorKey);
const QString kBorder = QString::fromLatin1(FlatButtonLayer::borderColorKey);
const QString kShadow = QString::fromLatin1(FlatButtonLayer::shadowColorKey);

// One pass of a box blur of radius r over the rows (or, transposed, the columns) of an alpha map.
void boxBlurPass(std::vector<float>& data, int width, int height, int r, bool rows) {
    // A line is a row or a column, depending on the direction. The function at() hides the
    // difference, so that the code below serves both.
    const int lines = rows ? height : width, length = rows ? width : height;
    std::vector<float> line(static_cast<size_t>(length)), sums(static_cast<size_t>(length) + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return rows ? data[size_t(l) * width + i] : data[size_t(i) * width + l];
        };
        // Running sums: sums[i] is the total of the first i values. A window's total is then one
        // subtraction, and the cost per pixel does not grow with the radius.
        sums[0] = 0;
        for (int i = 0; i < length; ++i) sums[size_t(i) + 1] = sums[size_t(i)] + at(i);
        for (int i = 0; i < length; ++i) {
            // The window is cut at the ends, but the divisor stays 2r + 1, so what lies outside
            // counts as zero and the shape fades towards the edge. With r = 2 and i = 0, three
            // values are added and divided by 5: three times 255 gives 153.
            const int from = std::max(0, i - r), to = std::min(length, i + r + 1);
            line[size_t(i)] = (sums[size_t(to)] - sums[size_t(from)]) / float(2 * r + 1);
        }
        for (int i = 0; i < length; ++i) at(i) = line[size_t(i)];
    }
}

// A soft copy of an alpha map: three box blurs come close to a Gaussian of about the radius.
QImage blurredAlpha(const QImage& shape, qreal radius) {
    // Just the alpha channel matters here; the colours of the shape are dropped.
    QImage alpha = shape.convertToFormat(QImage::Format_Alpha8);
    const int width = alpha.width(), height = alpha.height();
    std::vector<float> data(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        // Copied row by row, since an image's rows may be padded and need not follow each other
        // directly in memory.
        const uchar* row = alpha.constScanLine(y);
        for (int x = 0; x < width; ++x) data[size_t(y) * width + x] = row[x];
    }
    // The radius is in logical units and the map in device pixels. A radius of 3 gives r = 2 at
    // ratio 1 and r = 3 at ratio 2. At least 1 is used, so a very small radius still blurs.
    const int r = std::max(1, int(std::lround(radius * shape.devicePixelRatio() / 2)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(data, width, height, r, true);
        boxBlurPass(data, width, height, r, false);
    }
    for (int y = 0; y < height; ++y) {
        uchar* row = alpha.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = uchar(std::clamp(data[size_t(y) * width + x], 0.0f, 255.0f));
    }
    return alpha;
}

}  // namespace

// Paints from back to front: the button's background and border, then the glow, the icons and the
// title. Colours are read as presentation values, so a repaint during an animation shows its
// current step.
void FlatButton::paintEvent(QPaintEvent*) {
    syncTitle();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(alphaValue_);

    // The button's own layer: background and border inside the bounds, with rounded corners.
    const FlatButtonLayer& own = *buttonLayer_;
    // A pen draws half its width on either side of the path. Moving the path in by that half keeps
    // the whole border inside the widget: a border of 2 with a corner radius of 6 gives a path 1
    // inside with radius 5, and the outer edge keeps its radius of 6.
    const qreal inset = own.borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath outline;
    outline.addRoundedRect(box, std::max(0.0, own.cornerRadius - inset),
                           std::max(0.0, own.cornerRadius - inset));
    if (const auto background = own.presentationValue(kBackground);
        background && background->alpha() > 0)
        painter.fillPath(outline, *background);
    if (const auto border = own.presentationValue(kBorder);
        border && border->alpha() > 0 && own.borderWidth > 0)
        painter.strokePath(outline, QPen(*border, own.borderWidth));

    // The container at its frame's origin: glow, icons, title.
    painter.translate(containerLayer_->frame.topLeft());
    // The glow comes first so that it lies beneath the icons and the title that cast it.
    paintGlow(painter);
    paintLayerContents(painter, *iconLayer_);
    paintLayerContents(painter, *alternateIconLayer_);
    paintLayerContents(painter, *titleLayer_);
}

// Draws one layer in the coordinates of the container; the title is told from an icon by its
// address. paintEvent() and paintGlow() both use it, so the glow has the same shape as the
// contents on the screen.
void FlatButton::paintLayerContents(QPainter& painter, const FlatButtonLayer& layer) const {
    if (layer.frame.isEmpty()) return;
    if (&layer == titleLayer_) {
        if (layer.text.isEmpty()) return;
        painter.setFont(layer.font);
        painter.setPen(layer.foregroundColor.value_or(palette().color(QPalette::ButtonText)));
        painter.drawText(layer.frame,
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                         layer.text);
        return;
    }
    // An icon: its background colour wherever its mask is opaque, inside its bounds.
    const auto tint = layer.presentationValue(kBackground);
    if (!tint || tint->alpha() == 0 || layer.mask.isNull()) return;
    const qreal ratio = devicePixelRatioF();
    // The tinting needs an image of its own: the composition mode below erases what lies under the
    // mask's clear parts and would otherwise erase the button's background too. The image is made
    // in device pixels, so it stays sharp on a scaled screen.
    QImage picture((layer.frame.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter tinted(&picture);
        tinted.setRenderHint(QPainter::SmoothPixmapTransform);
        tinted.fillRect(layer.maskFrame, *tint);
        // Keeps the tint in proportion to the mask's alpha; the mask's own colours have no effect.
        tinted.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tinted.drawImage(layer.maskFrame, layer.mask);
    }
    painter.drawImage(layer.frame.topLeft(), picture);
}

// Works in three steps: the contents are drawn into a separate image, the alpha of that image is
// softened, and a sheet of the shadow colour is cut to it. The result is laid down at the shadow's
// offset.
void FlatButton::paintGlow(QPainter& painter) const {
    const FlatButtonLayer& container = *containerLayer_;
    const auto color = container.presentationValue(kShadow);
    if (!color || color->alpha() == 0 || container.shadowOpacity <= 0) return;
    // The shadow of what the container holds, blurred by the radius and laid below it.
    const qreal pad = std::ceil(2 * container.shadowRadius) + 1;
    const qreal ratio = devicePixelRatioF();
    const QSizeF area = QSizeF(size()) + QSizeF(2 * pad, 2 * pad);
    QImage shape((area * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(ratio);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        // Puts the container's origin at (pad, pad); the final drawImage() takes the same amount
        // off again.
        p.translate(pad, pad);
        paintLayerContents(p, *iconLayer_);
        paintLayerContents(p, *alternateIconLayer_);
        paintLayerContents(p, *titleLayer_);
    }
    // A radius of zero skips the blur, because blurredAlpha() uses a box radius of at least 1 and
    // would soften the edge.
    const QImage alpha = container.shadowRadius > 0 ? blurredAlpha(shape, container.shadowRadius)
                                                    : shape.convertToFormat(QImage::Format_Alpha8);
    QImage glow(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    glow.setDevicePixelRatio(ratio);
    // The colour's own alpha stays in effect: the cut below multiplies it by the map's alpha.
    glow.fill(*color);
    {
        QPainter p(&glow);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QImage mask = alpha;
        mask.setDevicePixelRatio(ratio);
        p.drawImage(QPointF(0, 0), mask);
    }
    painter.save();
    // Multiplied with the opacity already set, so a faded button has a faded glow: 0.5 for the
    // button and 0.8 for the shadow give 0.4. The restore below keeps the shadow's share away from
    // the icons and the title.
    painter.setOpacity(painter.opacity() * container.shadowOpacity);
    painter.drawImage(container.shadowOffset + QPointF(-pad, -pad), glow);
    painter.restore();
}
