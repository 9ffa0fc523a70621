#include "Kit/VyrPasteboard.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

namespace {

constexpr const char* kQtImageMimeType = "application/x-qt-image";

struct DataFormat {
    QString mimeType;
    unsigned contentType;
};

unsigned imageContentType(const QString& mimeType) {
    if (mimeType == QLatin1String("image/png")) return VyrPasteboardContentPNG;
    if (mimeType == QLatin1String("image/jpeg")) return VyrPasteboardContentJPEG;
    if (mimeType == QLatin1String("image/tiff")) return VyrPasteboardContentTIFF;
    return VyrPasteboardContentImage;
}

// Data formats in the order in which one is chosen: the most specific kind first, lossless
// images before lossy ones.
const QList<DataFormat>& dataFormats() {
    static const QList<DataFormat> formats = [] {
        QList<DataFormat> list{
            {QString::fromLatin1(VyrPasteboard::kPDFImagesMimeType), VyrPasteboardContentPDFImages},
            {QStringLiteral("application/pdf"), VyrPasteboardContentPDF},
            {QStringLiteral("message/rfc822"), VyrPasteboardContentMail},
            {QStringLiteral("image/png"), VyrPasteboardContentPNG},
            {QStringLiteral("image/jpeg"), VyrPasteboardContentJPEG},
            {QStringLiteral("image/tiff"), VyrPasteboardContentTIFF},
        };
        for (const QByteArray& type : QImageReader::supportedMimeTypes()) {
            const QString name = QString::fromLatin1(type);
            const bool listed = std::any_of(list.begin(), list.end(),
                                            [&](const DataFormat& f) { return f.mimeType == name; });
            if (!listed) list.push_back({name, imageContentType(name)});
        }
        return list;
    }();
    return formats;
}

QList<QUrl> validUrls(const QMimeData* mimeData) {
    QList<QUrl> urls;
    if (!mimeData->hasUrls()) return urls;
    for (const QUrl& url : mimeData->urls())
        if (url.isValid() && !url.isEmpty()) urls.push_back(url);
    return urls;
}

}  // namespace

QStringList VyrPasteboard::supportedTypes() {
    QStringList types{QStringLiteral("text/uri-list")};
    for (const DataFormat& format : dataFormats()) types.push_back(format.mimeType);
    types.push_back(QString::fromLatin1(kQtImageMimeType));
    return types;
}

bool VyrPasteboard::containsSupportedType(const QMimeData* mimeData) const {
    if (!mimeData) return false;
    if (!validUrls(mimeData).isEmpty() || mimeData->hasImage()) return true;
    for (const DataFormat& format : dataFormats())
        if (mimeData->hasFormat(format.mimeType)) return true;
    return false;
}

bool VyrPasteboard::handlePasteboard(const QMimeData* mimeData) {
    if (!mimeData || !delegate_) return false;

    for (const DataFormat& format : dataFormats()) {
        if (!mimeData->hasFormat(format.mimeType)) continue;
        const QByteArray data = mimeData->data(format.mimeType);
        if (data.isEmpty()) continue;
        // One data item per pasteboard: the first format the delegate takes.
        if (delegate_->handlePasteboardData(data, format.contentType, format.mimeType))
            return true;
    }

    // An image placed by a Qt application as an image object rather than encoded bytes.
    if (mimeData->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mimeData->imageData());
        QByteArray png;
        QBuffer buffer(&png);
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") &&
            delegate_->handlePasteboardData(png, VyrPasteboardContentPNG,
                                            QString::fromLatin1(kQtImageMimeType)))
            return true;
    }

    bool taken = false;
    for (const QUrl& url : validUrls(mimeData))
        taken = delegate_->handlePasteboardDataFromURL(url, QStringLiteral("text/uri-list")) || taken;
    return taken;
}
