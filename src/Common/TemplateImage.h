#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

// The interface's own images (resources/icons/<name>.svg). Template images are black shapes
// on clear: only their shape counts, and they are shown in a colour of the interface, so they
// fit light and dark themes alike.
class TemplateImage {
public:
    // The image drawn at `size` device-independent pixels for the ratio; null when there is
    // no image of that name.
    static QImage image(const QString& name, const QSize& size, qreal devicePixelRatio = 1.0);
    // The shape in `color`.
    static QImage tinted(const QString& name, const QSize& size, const QColor& color,
                         qreal devicePixelRatio = 1.0);
    // An icon of the shape in `color`, and faded for its disabled mode.
    static QIcon icon(const QString& name, const QColor& color, const QSize& size = QSize(32, 32));
    static bool exists(const QString& name);
};
