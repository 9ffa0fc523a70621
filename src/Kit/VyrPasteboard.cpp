/*
 * Picks what a window can use out of clipboard or drop data and offers it to the delegate. One
 * ordered table of MIME types, built once, gives the list of accepted types, the check for usable
 * content and the order in which data is offered. Encoded data goes first, then an image object,
 * then URLs; plain text is looked at only when there is no valid URL. Data that the delegate
 * refuses makes way for the next candidate.
 */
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

// Types without a constant of their own, such as "image/webp", share the general image type.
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
        // Qt's remaining image formats go to the end. The check keeps a type already listed, such
        // as "image/png", at its chosen place and out of the list a second time.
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

// Invalid and empty URLs are dropped here, so content that has only such URLs counts as having
// none and its text gets a turn.
QList<QUrl> validUrls(const QMimeData* mimeData) {
    QList<QUrl> urls;
    if (!mimeData->hasUrls()) return urls;
    for (const QUrl& url : mimeData->urls())
        if (url.isValid() && !url.isEmpty()) urls.push_back(url);
    return urls;
}

std::optional<QUrl> textAddress(const QMimeData* mimeData) {
    if (!mimeData->hasText()) return std::nullopt;
    return VyrPasteboard::webAddress(mimeData->text());
}

}  // namespace

std::optional<QUrl> VyrPasteboard::webAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    // White space left after trimming means that there is more than one word, so a sentence with
    // an address in it is refused.
    if (trimmed.isEmpty() || std::any_of(trimmed.begin(), trimmed.end(),
                                          [](QChar c) { return c.isSpace(); }))
        return std::nullopt;
    // Strict mode refuses malformed text that the default mode would try to repair.
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return std::nullopt;
    return url;
}

QStringList VyrPasteboard::supportedTypes() {
    QStringList types{QStringLiteral("text/uri-list")};
    for (const DataFormat& format : dataFormats()) types.push_back(format.mimeType);
    types.push_back(QString::fromLatin1(kQtImageMimeType));
    return types;
}

// Judges by what is on offer without asking the delegate, so true does not promise that
// handlePasteboard() will take something.
bool VyrPasteboard::containsSupportedType(const QMimeData* mimeData) const {
    if (!mimeData) return false;
    if (!validUrls(mimeData).isEmpty() || mimeData->hasImage()) return true;
    for (const DataFormat& format : dataFormats())
        if (mimeData->hasFormat(format.mimeType)) return true;
    return textAddress(mimeData).has_value();
}

bool VyrPasteboard::handlePasteboard(const QMimeData* mimeData) {
    if (!mimeData || !delegate_) return false;

    for (const DataFormat& format : dataFormats()) {
        if (!mimeData->hasFormat(format.mimeType)) continue;
        const QByteArray data = mimeData->data(format.mimeType);
        // A format can be announced and still deliver no bytes; the next one is tried then.
        if (data.isEmpty()) continue;
        // One data item per pasteboard: the first format the delegate takes.
        if (delegate_->handlePasteboardData(data, format.contentType, format.mimeType))
            return true;
    }

    // An image placed by a Qt application as an image object rather than encoded bytes.
    if (mimeData->hasImage()) {
        // The delegate takes bytes, so the image object is encoded as PNG in memory, which loses
        // nothing to compression. The context tells it apart from PNG data that came as such.
        const QImage image = qvariant_cast<QImage>(mimeData->imageData());
        QByteArray png;
        QBuffer buffer(&png);
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") &&
            delegate_->handlePasteboardData(png, VyrPasteboardContentPNG,
                                            QString::fromLatin1(kQtImageMimeType)))
            return true;
    }

    const QList<QUrl> urls = validUrls(mimeData);
    // Text is the last resort for content without valid URLs; URLs that the delegate refuses do
    // not lead here.
    if (urls.isEmpty()) {
        const auto address = textAddress(mimeData);
        return address && delegate_->handlePasteboardDataFromURL(*address, QStringLiteral("text/plain"));
    }
    bool taken = false;
    // The call stands to the left of "||" so that every URL is offered. The other way round, the
    // first one taken would end the calls for the rest.
    for (const QUrl& url : urls)
        taken = delegate_->handlePasteboardDataFromURL(url, QStringLiteral("text/uri-list")) || taken;
    return taken;
}
