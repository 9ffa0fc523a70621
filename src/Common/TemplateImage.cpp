/*
 * Loads SVG icons from the application's resources and recolours them by their shape; icon()
 * builds on tinted(), which builds on image(), and a missing name passes through as a null image.
 */
#include "Common/TemplateImage.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

namespace {

QString pathFor(const QString& name) { return QStringLiteral(":/icons/%1.svg").arg(name); }

}  // namespace

bool TemplateImage::exists(const QString& name) { return QFile::exists(pathFor(name)); }

QImage TemplateImage::image(const QString& name, const QSize& size, qreal devicePixelRatio) {
    if (!exists(name)) return {};
    const QIcon source(pathFor(name));
    // The size is in device-independent pixels: 32 by 32 at ratio 2 asks for 64 by 64 real ones.
    QImage image = source.pixmap(size, devicePixelRatio).toImage();
    image.setDevicePixelRatio(devicePixelRatio);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage TemplateImage::tinted(const QString& name, const QSize& size, const QColor& color,
                             qreal devicePixelRatio) {
    QImage shape = image(name, size, devicePixelRatio);
    if (shape.isNull()) return shape;
    QPainter painter(&shape);
    // SourceIn keeps the shape's alpha and replaces its colour, so clear pixels stay clear and
    // soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), color);
    return shape;
}

QIcon TemplateImage::icon(const QString& name, const QColor& color, const QSize& size) {
    QIcon icon;
    for (qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(QPixmap::fromImage(tinted(name, size, color, ratio)), QIcon::Normal);
        QColor faded = color;
        // Fading scales the colour's own alpha: 1.0 becomes 0.4, and 0.5 becomes 0.2.
        faded.setAlphaF(color.alphaF() * 0.4f);
        icon.addPixmap(QPixmap::fromImage(tinted(name, size, faded, ratio)), QIcon::Disabled);
    }
    return icon;
}
