/*
 * Makes a one-page PDF document in memory from a single image and answers that page's content.
 * JPEG data is embedded as it is, PNG data keeps its compressed pixels where PDF can read them,
 * and a decoded bitmap is unpacked into samples and compressed anew. Each way builds an empty
 * document and an image stream, then hands both to pageShowing(), which adds the page that draws
 * the image. None is the answer to a failure, and for PNG also to valid files of a kind not taken
 * here, for which bitmapImagePage() can take the decoded image.
 */
#include "Platform/PDFImagePage.h"

#include "Platform/PDFSource.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <turbojpeg.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace Platform {
namespace {

// At most four decimals and no exponent, which PDF numbers don't allow: 595.27559 becomes
// 595.2756.
std::string num(double v) { return QPDFObjectHandle::newReal(v, 4).unparse(); }

std::optional<std::string> deflate(const uchar* data, size_t size) {
    // compressBound() is the most the result can take, so the buffer can't run short. compress2()
    // then puts the real size in `length`, and the string is cut to it.
    uLongf length = compressBound(uLong(size));
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, data, uLong(size), 6) != Z_OK)
        return std::nullopt;
    out.resize(length);
    return out;
}

// A document of one page drawing `image` over a media box of `pointSize`.
std::optional<PDFPageContent> pageShowing(std::unique_ptr<QPDF> pdf, QPDFObjectHandle image,
                                          QSizeF pointSize) {
    const double w = pointSize.width(), h = pointSize.height();
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 " + num(w) +
                                                    " " + num(h) + "] >>");
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    // The name must be the one the content stream draws with Do.
    xobjects.replaceKey("/Im0", image);
    resources.replaceKey("/XObject", xobjects);
    page.replaceKey("/Resources", resources);
    // PDF draws an image into the unit square, so the matrix stretches it to the page whatever its
    // pixel count: 200 by 100 points gives "q 200 0 0 100 0 0 cm /Im0 Do Q".
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(
                                     pdf.get(), "q " + num(w) + " 0 0 " + num(h) +
                                                    " 0 0 cm /Im0 Do Q\n"));
    QPDFPageDocumentHelper(*pdf).addPage(QPDFPageObjectHelper(pdf->makeIndirectObject(page)),
                                         false);
    // The document, and with it the image and the page, passes to the source here; `pdf` is empty
    // from now on.
    std::shared_ptr<PDFSource> source = PDFSource::adopt(std::move(pdf));
    if (!source || source->pages().size() != 1) return std::nullopt;
    PDFPageContent content = source->pages()[0];
    content.source = source;
    return content;
}

// Infinity would pass the test for more than 0, so finiteness is asked for as well; NaN fails
// either.
bool usable(QSizeF size) {
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 &&
           size.height() > 0;
}

}  // namespace

std::optional<PDFPageContent> jpegImagePage(const QByteArray& jpeg, QSizeF pointSize) {
    if (!usable(pointSize) || jpeg.isEmpty()) return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    tjhandle handle = tjInitDecompress();
    if (!handle) return std::nullopt;
    // Reads the header alone, for the size and colour space that the image dictionary has to
    // state; the pixels are not decoded.
    const int failed = tjDecompressHeader3(
        handle, reinterpret_cast<const unsigned char*>(jpeg.constData()), jpeg.size(), &width,
        &height, &subsampling, &colorspace);
    // Freed before the result is looked at, so the early return needs no clean-up of its own.
    tjDestroy(handle);
    if (failed || width <= 0 || height <= 0) {
        std::printf("Cannot embed JPEG: %s\n", failed ? "unreadable header" : "no pixels");
        return std::nullopt;
    }
    // A JPEG decoder in a PDF reader turns YCCK into CMYK and YCbCr into RGB, so the space named
    // is the one after decoding.
    const char* space = colorspace == TJCS_GRAY                                ? "/DeviceGray"
                        : (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) ? "/DeviceCMYK"
                                                                               : "/DeviceRGB";
    try {
        auto pdf = std::make_unique<QPDF>();
        pdf->emptyPDF();
        QPDFObjectHandle image = QPDFObjectHandle::newStream(pdf.get(), jpeg.toStdString());
        image.getDict().replaceKey(
            "/Width", QPDFObjectHandle::newInteger(width));  // the rest in one parse
        QPDFObjectHandle dict = QPDFObjectHandle::parse(
            std::string("<< /Type /XObject /Subtype /Image /BitsPerComponent 8 /ColorSpace ") +
            space + " /Filter /DCTDecode >>");
        // Added key by key to the dictionary the stream already has. The same is done for the
        // other images below.
        for (const auto& key : dict.getKeys()) image.getDict().replaceKey(key, dict.getKey(key));
        image.getDict().replaceKey("/Height", QPDFObjectHandle::newInteger(height));
        return pageShowing(std::move(pdf), image, pointSize);
    } catch (std::exception& e) {
        std::printf("Cannot embed JPEG: %s\n", e.what());
        return std::nullopt;
    }
}

std::optional<PDFPageContent> bitmapImagePage(const QImage& bitmap, QSizeF pointSize) {
    if (!usable(pointSize) || bitmap.isNull()) return std::nullopt;
    // A grey image with an alpha channel is stored as RGB with a mask.
    const bool grey = bitmap.allGray() && !bitmap.hasAlphaChannel();
    const bool alpha = bitmap.hasAlphaChannel();
    const QImage pixels = bitmap.convertToFormat(grey ? QImage::Format_Grayscale8
                                                      : QImage::Format_RGB888);
    const int w = pixels.width(), h = pixels.height();
    // Sample bytes without padding. QImage fills its rows up to 4 bytes, so a row of 5 RGB pixels
    // has 15 bytes of samples in 16; PDF expects them packed, hence the copy row by row.
    const size_t rowBytes = size_t(w) * (grey ? 1 : 3);
    std::string samples;
    samples.reserve(rowBytes * size_t(h));
    for (int y = 0; y < h; ++y)
        samples.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
    std::string mask;
    if (alpha) {
        // Taken from the original bitmap, since `pixels` has no alpha any more.
        const QImage argb = bitmap.convertToFormat(QImage::Format_ARGB32);
        mask.reserve(size_t(w) * size_t(h));
        bool opaque = true;
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                mask.push_back(char(qAlpha(line[x])));
                opaque = opaque && qAlpha(line[x]) == 255;
            }
        }
        // An alpha channel that is 255 throughout changes nothing, so no mask is written; the
        // empty string stands for that below.
        if (opaque) mask.clear();
    }
    auto packed = deflate(reinterpret_cast<const uchar*>(samples.data()), samples.size());
    if (!packed) return std::nullopt;
    try {
        auto pdf = std::make_unique<QPDF>();
        pdf->emptyPDF();
        // Serves image and mask alike, as both have the same width, height and 8 bits per
        // component.
        auto imageStream = [&](const std::string& data, const char* space) {
            QPDFObjectHandle stream = QPDFObjectHandle::newStream(pdf.get(), data);
            QPDFObjectHandle dict = QPDFObjectHandle::parse(
                "<< /Type /XObject /Subtype /Image /BitsPerComponent 8 /Filter /FlateDecode"
                " /Width " + std::to_string(w) + " /Height " + std::to_string(h) +
                " /ColorSpace " + space + " >>");
            for (const auto& key : dict.getKeys()) stream.getDict().replaceKey(key, dict.getKey(key));
            return stream;
        };
        QPDFObjectHandle image = imageStream(*packed, grey ? "/DeviceGray" : "/DeviceRGB");
        if (!mask.empty()) {
            auto packedMask = deflate(reinterpret_cast<const uchar*>(mask.data()), mask.size());
            if (!packedMask) return std::nullopt;
            // A soft mask is a grey image of its own: 0 hides a pixel, 255 shows it in full.
            image.getDict().replaceKey("/SMask", imageStream(*packedMask, "/DeviceGray"));
        }
        return pageShowing(std::move(pdf), image, pointSize);
    } catch (std::exception& e) {
        std::printf("Cannot embed image: %s\n", e.what());
        return std::nullopt;
    }
}

}  // namespace Platform

namespace Platform {

// A PNG holds its rows as one zlib stream with a filter byte before each row, which PDF's Flate
// filter can read with a PNG predictor. So the chunks are collected and the pixels never decoded.
std::optional<PDFPageContent> pngImagePage(const QByteArray& png, QSizeF pointSize) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // 33 bytes are the signature (8) and a whole IHDR chunk: 12 around its 13 bytes of data.
    if (!usable(pointSize) || png.size() < 33 || !png.startsWith(QByteArray(signature, 8)))
        return std::nullopt;
    // PNG numbers have their highest byte first: 00 00 01 00 is 256. The casts through uchar keep
    // bytes from 0x80 up from turning negative. The caller makes sure that four bytes are there.
    auto u32 = [&](qsizetype at) {
        return (quint32(uchar(png[at])) << 24) | (quint32(uchar(png[at + 1])) << 16) |
               (quint32(uchar(png[at + 2])) << 8) | quint32(uchar(png[at + 3]));
    };
    quint32 width = 0, height = 0;
    int depth = 0, type = -1;
    std::string idat, palette;
    // A chunk is a length, a tag, the data and a checksum, 12 bytes besides the data. IHDR at 8
    // with length 13 leads to the next chunk at 33.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = u32(at);
        const QByteArray tag = png.mid(at + 4, 4);
        // A chunk that runs past the end refuses the whole file, so the reads below stay inside
        // the data.
        if (length > quint32(png.size()) || at + 12 + qsizetype(length) > png.size())
            return std::nullopt;
        const char* data = png.constData() + at + 8;
        if (tag == "IHDR" && length >= 13) {
            width = u32(at + 8);
            height = u32(at + 12);
            depth = uchar(data[8]);
            type = uchar(data[9]);
            // Compression, filter and interlace method; the predictor reads plain rows from top to
            // bottom, not interlaced passes.
            if (data[10] != 0 || data[11] != 0 || data[12] != 0) return std::nullopt;  // interlaced
        } else if (tag == "PLTE") {
            palette.assign(data, length);
        } else if (tag == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream, cut anywhere, so they are joined in
            // file order.
            idat.append(data, length);
        } else if (tag == "tRNS" || tag == "iCCP" || tag == "cHRM") {
            return std::nullopt;  // transparency, or colours that want converting first
        } else if (tag == "IEND") {
            break;
        }
        at += 12 + qsizetype(length);
    }
    // Types 4 and 6 mix alpha into the samples, where PDF wants a separate mask, so they match
    // none of the three. Neither does -1, left when no header was read.
    const bool grey = type == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8);
    const bool rgb = type == 2 && depth == 8;
    const bool indexed = type == 3 && depth <= 8 && !palette.empty() && palette.size() % 3 == 0;
    if (!(grey || rgb || indexed) || width == 0 || height == 0 || idat.empty() ||
        width > 0x7fffffff || height > 0x7fffffff)
        return std::nullopt;
    try {
        auto pdf = std::make_unique<QPDF>();
        pdf->emptyPDF();
        QPDFObjectHandle image = QPDFObjectHandle::newStream(pdf.get(), idat);
        const int colors = rgb ? 3 : 1;
        // Predictor 15 means PNG filters chosen row by row. The decoder works out the row length
        // from colours, depth and columns, so they must match the header: 10 indexed pixels of 4
        // bits take 5 bytes and the filter byte.
        QPDFObjectHandle dict = QPDFObjectHandle::parse(
            "<< /Type /XObject /Subtype /Image /Filter /FlateDecode /Width " +
            std::to_string(width) + " /Height " + std::to_string(height) + " /BitsPerComponent " +
            std::to_string(depth) + " /DecodeParms << /Predictor 15 /Colors " +
            std::to_string(colors) + " /BitsPerComponent " + std::to_string(depth) +
            " /Columns " + std::to_string(width) + " >> >>");
        for (const auto& key : dict.getKeys()) image.getDict().replaceKey(key, dict.getKey(key));
        if (indexed) {
            // /Indexed takes the highest index, not the count: a palette of 48 bytes has 16
            // colours, so 15.
            image.getDict().replaceKey(
                "/ColorSpace",
                QPDFObjectHandle::newArray(
                    {QPDFObjectHandle::newName("/Indexed"), QPDFObjectHandle::newName("/DeviceRGB"),
                     QPDFObjectHandle::newInteger(int(palette.size() / 3) - 1),
                     QPDFObjectHandle::newString(palette)}));
        } else {
            image.getDict().replaceKey("/ColorSpace",
                                       QPDFObjectHandle::newName(rgb ? "/DeviceRGB" : "/DeviceGray"));
        }
        return pageShowing(std::move(pdf), image, pointSize);
    } catch (std::exception& e) {
        std::printf("Cannot embed PNG: %s\n", e.what());
        return std::nullopt;
    }
}

}  // namespace Platform
