/*
 * Gives the otherwise empty footer widget its object name.
 */
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailFooter.h"

SmartThumbnailFooter::SmartThumbnailFooter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("footer"));
}
