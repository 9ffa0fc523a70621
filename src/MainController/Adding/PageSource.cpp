/*
 * Tells what kind of page source some bytes or a file are, reads the address out of link files and
 * gives the reason for an image that failed. For files the first bytes decide, and QZFile is asked
 * only when they tell nothing, so a PDF named "scan.png" is still a PDF. Addresses in link files
 * pass the same test as pasted text.
 */
#include "MainController/Adding/PageSource.h"

#include "Kit/QZFile.h"
#include "Kit/VyrPasteboard.h"
#include "Platform/ImageDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// A PDF's header may come after some bytes of other matter, within the first kilobyte.
constexpr qsizetype kPDFHeaderWindow = 1024;
constexpr qsizetype kHeadBytes = 64 * 1024;  // of a link file
// Must not fall below kPDFHeaderWindow, or a late PDF header would be missed.
constexpr qsizetype kSniffBytes = 4096;
// Bitmaps beyond this many bytes are refused by the engine's decoder.
constexpr qint64 kLargestBitmapBytes = qint64(1024) * 1024 * 1024;

// A file that cannot be opened gives no bytes, just like an empty one.
QByteArray head(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(kSniffBytes);
}

}  // namespace

PageSource::Kind PageSource::kindOfContent(const QByteArray& head) {
    // The whole mark must lie within the window: starting at byte 1019 it is found, at 1020 it is
    // not.
    if (head.left(kPDFHeaderWindow).contains("%PDF-")) return Kind::PDF;
    using Platform::ImageKind;
    const ImageKind kind = Platform::ImageDecoder::kindOf(head);
    // "Other" does not settle the matter; Qt's readers are asked next.
    if (kind != ImageKind::None && kind != ImageKind::Other) return Kind::Image;
    // The other formats of Qt's image readers (WebP variants, PNM, SVG, ...), by content.
    QByteArray bytes = head;
    QBuffer buffer(&bytes);
    if (buffer.open(QIODevice::ReadOnly) && !QImageReader::imageFormat(&buffer).isEmpty())
        return Kind::Image;
    return Kind::None;
}

PageSource::Kind PageSource::kindOfFile(const QString& path) {
    const QFileInfo info(path);
    // Folders and missing paths end here.
    if (!info.isFile()) return Kind::None;
    if (const Kind byContent = kindOfContent(head(path)); byContent != Kind::None) return byContent;
    const QUrl url = QUrl::fromLocalFile(path);
    if (QZFile::qzIsFile(url, {QZType::MailEmail, QZType::MailEmlx})) return Kind::Mail;
    if (QZFile::qzIsFile(url, {QZType::Image})) return Kind::Image;
    if (QZFile::qzIsFile(url, {QZType::PDF})) return Kind::PDF;
    if (QZFile::qzIsFile(url, {QZType::URL})) return Kind::Link;
    return Kind::None;
}

std::optional<QUrl> PageSource::linkTarget(const QString& path) {
    // Both kinds are INI-like files: "URL=" in the group "[Desktop Entry]" or
    // "[InternetShortcut]".
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QString group;
    for (const QByteArray& raw : file.read(kHeadBytes).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Takes off the brackets: the 15 characters of "[Desktop Entry]" leave 13.
            group = line.mid(1, line.size() - 2);
        } else if ((group == QLatin1String("Desktop Entry") ||
                    group == QLatin1String("InternetShortcut")) &&
                   line.startsWith(QLatin1String("URL="))) {
            // The first "URL=" line in such a group decides, even when its address is refused.
            return VyrPasteboard::webAddress(line.mid(4));
        }
    }
    return std::nullopt;
}

QString PageSource::imageFailureReason(const QByteArray& data) {
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    if (buffer.open(QIODevice::ReadOnly)) {
        QImageReader reader(&buffer);
        // Asks for the size without decoding the picture; an unknown size gives the general
        // reason.
        const QSize size = reader.size();
        // Counts four bytes a pixel, in 64 bits so that large sides cannot overflow. 16384 x 16384
        // comes to exactly the limit and passes; 20000 x 20000 needs 1.6 billion bytes and is too
        // large.
        if (size.isValid() && qint64(size.width()) * size.height() * 4 > kLargestBitmapBytes)
            return QString::fromLatin1(kImageTooLarge);
    }
    return QString::fromLatin1(kNoImage);
}
