/*
 * Pairs a page picture with its row and list, and falls back to a placeholder image shared by all
 * instances when the picture is null.
 */
#include "PDFAndThumbnails/Thumbnails/SmartThumbnail.h"

#include "Common/TemplateImage.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailList.h"

#include <QGuiApplication>
#include <QScreen>

SmartThumbnail::SmartThumbnail(QImage image, int index, SmartThumbnailList* delegate)
    : m_image(std::move(image)), m_index(index), m_delegate(delegate), m_placeholder(false) {
    if (m_image.isNull()) {
        m_image = placeholderImage();
        m_placeholder = true;
    }
}

SmartThumbnailList* SmartThumbnail::delegate() const { return m_delegate; }

QImage SmartThumbnail::placeholderImage() {
    static QImage image;
    static qreal drawnFor = 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    // Drawn again only when the primary screen's density differs from that of the kept image;
    // without a screen 1.0 is assumed.
    if (image.isNull() || drawnFor != ratio) {
        image = TemplateImage::image(QStringLiteral("ThumbnailPlaceholder"), QSize(kSide, kSide), ratio);
        drawnFor = ratio;
    }
    return image;
}
