// Where the icon and the title of a flat button go.
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "Common/FlatButton/FlatButton.h"

namespace {

// To the nearest whole number, halves away from zero.
qreal nearest(qreal x) { return std::round(x); }

}  // namespace

// Works from its arguments alone and keeps both sizes as given; just the origins are computed. The
// title sits at a fixed distance from its edge (6 at the right, 2 at the other edges), while the
// icon's distance from the opposite edge depends on the free space.
FlatButton::Frames FlatButton::layoutFrames(ImagePosition position, const QSizeF& bounds,
                                            const QRectF& iconFrame, const QSizeF& titleSize) {
    const qreal tw = titleSize.width(), th = titleSize.height();
    const qreal iw = iconFrame.width(), ih = iconFrame.height();
    const qreal W = bounds.width(), H = bounds.height();
    // A third of the free width, for the icon beside the title. With W 100, an icon 16 wide and a
    // title 50 wide, (100 - 66) / 3 rounds to 11: ImageLeft puts the icon at 11 and the title at
    // 44. When the contents are wider than the button this turns negative and the icon starts
    // outside the edge.
    const qreal g = nearest((W - (iw + tw)) / 3);
    // The same share of the free height, for the icon above or below the title.
    const qreal v = nearest((H - (ih + th)) / 3);

    QPointF title, icon;
    switch (position) {
        case ImageLeft:
            title = {W - tw - 6, nearest((H - th) * 0.5)};
            icon = {g, nearest((H - ih) * 0.5)};
            break;
        case ImageRight:
            title = {2, nearest((H - th) * 0.5)};
            icon = {W - iw - g, nearest((H - ih) * 0.5)};
            break;
        case ImageBelow:
            title = {nearest((W - tw) * 0.5), 2};
            icon = {nearest((W - iw) * 0.5), H - v - ih};
            break;
        case ImageAbove:
            title = {nearest((W - tw) * 0.5), H - th - 2};
            icon = {nearest((W - iw) * 0.5), v};
            break;
        // The other positions centre the title and leave the icon where its frame already is, so
        // the two may overlap.
        default:
            title = {nearest((W - tw) * 0.5), nearest((H - th) * 0.5)};
            icon = iconFrame.topLeft();
            break;
    }
    return {QRectF(icon, QSizeF(iw, ih)), QRectF(title, titleSize)};
}

// The icon layer's frame is input as well as output: its size must be set before this runs, and
// its origin is kept for the positions that do not move the icon.
void FlatButton::layoutTitleAndIcon() {
    const QFontMetricsF metrics(font());
    const QSizeF titleSize(metrics.horizontalAdvance(text()), metrics.height());
    const Frames frames = layoutFrames(imagePosition_, size(), iconLayer_->frame, titleSize);
    // The alternate icon takes the icon's place and size.
    iconLayer_->frame = frames.icon;
    alternateIconLayer_->frame = frames.icon;
    titleLayer_->frame = frames.title;
    update();
}

// Measures the title as layoutTitleAndIcon() does, but takes the icon's size from the image and
// not from its layer. Sizes add up along the axis on which icon and title follow each other, and
// the larger one counts on the other axis. An icon of 16 x 16 to the left of a title of 50 x 17
// gives 16 + 50 + 24 = 90 by 17 + 12 = 29.
QSize FlatButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    const QSizeF title(metrics.horizontalAdvance(text()), metrics.height());
    const QSizeF icon = image_.isNull() ? QSizeF() : image_.deviceIndependentSize();
    qreal width = 0, height = 0;
    switch (imagePosition_) {
        case ImageLeft:
        case ImageRight:
            width = icon.width() + title.width() + 24;
            height = std::max(icon.height(), title.height()) + 12;
            break;
        case ImageAbove:
        case ImageBelow:
            width = std::max(icon.width(), title.width()) + 24;
            height = icon.height() + title.height() + 16;
            break;
        default:
            width = std::max(icon.width(), title.width()) + 24;
            height = std::max(icon.height(), title.height()) + 12;
            break;
    }
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}
