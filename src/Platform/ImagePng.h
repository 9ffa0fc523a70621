#pragma once

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <cstdint>
#include <optional>

namespace Platform::ImagePng {

// What the chunks of a PNG file tell before its pixels are decoded.
struct Info {
    bool complete = false;  // the chunks run whole up to IEND
    bool hasDensity = false;
    double dpiX = 0, dpiY = 0;  // from pHYs in pixels per metre
};

// Walks the chunks of `data`; none when it isn't a PNG.
std::optional<Info> scan(const QByteArray& data);

// zlib level and row filters of the encoder.
struct Options {
    int level = 6;
    int filters = -1;  // a mask of spng's filter choices; -1 for the encoder's default
};
// The options the encoder uses unless told otherwise (chosen by bench_squeeze).
Options defaultOptions();

// PNG of `bitmap`: Grayscale8 as 8-bit grey, RGB32 as 8-bit RGB, ARGB32 as 8-bit RGBA; `dpi`
// written as pHYs when positive. Empty when the encoder fails.
QByteArray encode(const QImage& bitmap, double dpi, const Options& options = defaultOptions());
// The same, but a file that grows beyond `*limit` bytes is of no use: the encoder stops there,
// sets `*stopped` and answers empty. The limit is read again as the file grows, so another
// thread may lower it meanwhile.
QByteArray encode(const QImage& bitmap, double dpi, const std::atomic<std::int64_t>& limit,
                  bool* stopped, const Options& options = defaultOptions());

}  // namespace Platform::ImagePng
