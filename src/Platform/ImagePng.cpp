/*
 * Checks the chunk structure of PNG files and writes bitmaps as PNG through libspng. Both encode
 * overloads set up a Sink and pass it to encodeTo, which picks the colour type, configures the
 * encoder and feeds it row by row. The library hands finished pieces of the file to writeTo, which
 * appends them to the Sink or refuses them once the byte limit would be passed. That refusal comes
 * back to encodeTo as an error, so a partial file is not returned.
 */
#include "Platform/ImagePng.h"

#include <spng.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace Platform::ImagePng {

namespace {

// PNG integers are big-endian. The casts come before the shifts because a top byte of 0x80 or more
// would not fit a signed int.
quint32 be32(const uchar* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

// Frees the encoder context on every early return of encodeTo.
struct SpngCloser {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};

// Where the encoder writes the file, up to the limit.
struct Sink {
    QByteArray bytes;
    const std::atomic<std::int64_t>* limit = nullptr;
    bool stopped = false;
};

// Called by the encoder for each piece of output. The check comes before the append, so the bytes
// never exceed the limit in force: with 900 bytes held and a limit of 1000, a piece of 100 is
// taken and one of 101 is refused. The error code makes the encoder give up, and stopped tells
// this case from other failures.
int writeTo(spng_ctx*, void* user, void* data, size_t length) {
    Sink* sink = static_cast<Sink*>(user);
    if (sink->limit && std::int64_t(sink->bytes.size()) + std::int64_t(length) > sink->limit->load()) {
        sink->stopped = true;
        return SPNG_IO_ERROR;
    }
    sink->bytes.append(static_cast<const char*>(data), qsizetype(length));
    return 0;
}

QByteArray encodeTo(Sink& sink, const QImage& bitmap, double dpi, const Options& options);

}  // namespace

std::optional<Info> scan(const QByteArray& data) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    if (n < 8 || std::memcmp(d, signature, 8) != 0) return std::nullopt;
    Info info;
    qsizetype i = 8;
    // A chunk has 12 bytes around its body: length, type and checksum, four each. The first one,
    // with a body of 13, starts at 8, so the next starts at 33. Checksums are not verified.
    while (i + 12 <= n) {
        const quint32 len = be32(d + i);
        // The loop condition keeps n - i - 12 from being negative, and comparing against what
        // remains avoids a sum that could overflow.
        if (len > quint32(0x7fffffff) || qsizetype(len) > n - i - 12) return info;
        const uchar* type = d + i + 4;
        const uchar* body = d + i + 8;
        // The last byte is the unit. Only 1 means pixels per metre; otherwise the numbers give
        // just an aspect ratio and no dpi follows from them. For example, 11811 per metre times
        // 0.0254 is about 300 dpi.
        if (std::memcmp(type, "pHYs", 4) == 0 && len == 9 && body[8] == 1) {
            info.hasDensity = true;
            info.dpiX = be32(body) * 0.0254;
            info.dpiY = be32(body + 4) * 0.0254;
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            info.complete = true;
            return info;
        }
        i += 12 + qsizetype(len);
    }
    return info;
}

// zlib level 3 with the "sub" filter on every row: on scanned pages within 3 % of the
// smallest PNG that levels 6 to 9 make with any filter, at about a third of the time of level
// 6 (bench_squeeze sweeps levels and filters; see bench/README.md).
Options defaultOptions() {
    return Options{3, SPNG_FILTER_CHOICE_SUB};
}

QByteArray encode(const QImage& bitmap, double dpi, const Options& options) {
    Sink sink;
    return encodeTo(sink, bitmap, dpi, options);
}

// An empty result alone doesn't tell why, so the caller reads `*stopped` to tell a file over the
// limit from a failed encoding. The pointer may be null.
QByteArray encode(const QImage& bitmap, double dpi, const std::atomic<std::int64_t>& limit,
                  bool* stopped, const Options& options) {
    Sink sink;
    sink.limit = &limit;
    QByteArray png = encodeTo(sink, bitmap, dpi, options);
    if (stopped) *stopped = sink.stopped;
    return png;
}

namespace {

QByteArray encodeTo(Sink& sink, const QImage& bitmap, double dpi, const Options& options) {
    if (bitmap.isNull()) return {};
    QImage src = bitmap;
    int colorType = SPNG_COLOR_TYPE_TRUECOLOR, channels = 3;
    if (src.format() == QImage::Format_Grayscale8) {
        colorType = SPNG_COLOR_TYPE_GRAYSCALE;
        channels = 1;
    } else if (src.hasAlphaChannel()) {
        // RGBA8888 has the byte order of PNG rows and alpha that isn't premultiplied, so its scan
        // lines go to the encoder without repacking.
        if (src.format() != QImage::Format_RGBA8888) src = src.convertToFormat(QImage::Format_RGBA8888);
        colorType = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
        channels = 4;
    } else if (src.format() != QImage::Format_RGB32) {
        src = src.convertToFormat(QImage::Format_RGB32);
    }
    if (src.isNull()) return {};

    std::unique_ptr<spng_ctx, SpngCloser> ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return {};
    if (spng_set_png_stream(ctx.get(), writeTo, &sink) != 0) return {};
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, options.level);
    if (options.filters >= 0) spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, options.filters);

    spng_ihdr ihdr{};
    ihdr.width = quint32(src.width());
    ihdr.height = quint32(src.height());
    ihdr.bit_depth = 8;
    ihdr.color_type = quint8(colorType);
    if (spng_set_ihdr(ctx.get(), &ihdr) != 0) return {};
    // 300 dpi becomes 11811 pixels per metre. The upper bound keeps the rounded number within 32
    // bits, and a dpi that is not a number fails both comparisons.
    if (dpi > 0 && dpi < 1e6) {
        spng_phys phys{};
        phys.ppu_x = phys.ppu_y = quint32(std::lround(dpi / 0.0254));
        phys.unit_specifier = 1;
        spng_set_phys(ctx.get(), &phys);
    }
    // With no image passed, the progressive flag only starts the encoding and the rows follow
    // below. The finalize flag has the closing chunks written after the last row. SPNG_FMT_PNG
    // means that rows arrive in the layout the header declares.
    if (spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG,
                          SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE) != 0)
        return {};

    const size_t rowBytes = size_t(src.width()) * size_t(channels);
    std::vector<uchar> row(channels == 3 ? rowBytes : 0);
    int rc = 0;
    for (int y = 0; y < src.height(); ++y) {
        const uchar* line = src.constScanLine(y);
        if (channels == 3) {
            // RGB32 keeps a spare byte a pixel; the PNG rows have none.
            const auto* px = reinterpret_cast<const QRgb*>(line);
            uchar* t = row.data();
            for (int x = 0; x < src.width(); ++x, t += 3) {
                t[0] = uchar(qRed(px[x]));
                t[1] = uchar(qGreen(px[x]));
                t[2] = uchar(qBlue(px[x]));
            }
            line = row.data();
        }
        // Only the channels' bytes are passed, without Qt's row padding. The last row answers
        // SPNG_EOI, which is success; a write refused by writeTo can surface here as another code.
        rc = spng_encode_row(ctx.get(), line, rowBytes);
        if (rc != 0 && rc != SPNG_EOI) return {};
    }
    // Anything but SPNG_EOI means the image wasn't finished. The stopped flag is checked too, so
    // that a file cut at the limit isn't returned whatever the last code was.
    if (rc != SPNG_EOI || sink.stopped) return {};
    return sink.bytes;
}

}  // namespace

}  // namespace Platform::ImagePng
