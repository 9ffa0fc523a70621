#pragma once

#include <QByteArray>

#include <optional>

namespace Platform {

// The samples of a JPEG image as stored: 1 (grey), 3 (RGB) or 4 (CMYK) interleaved 8-bit
// components per pixel, rows without padding. CMYK samples are left as stored: inside a PDF
// they count as they are; a JPEG file with Adobe's marker holds them inverted.
struct JpegSamples {
    int width = 0;
    int height = 0;
    int components = 0;
    bool adobeMarker = false;  // an APP14 "Adobe" segment before the scan
    QByteArray samples;

    // None when the bytes are not a JPEG libturbojpeg can decode, or the samples would
    // take more than `maxBytes`.
    static std::optional<JpegSamples> decode(const QByteArray& jpeg, qsizetype maxBytes);
};

}  // namespace Platform
