#pragma once

#include "SmartPDF/RawBitmap.h"

#include <QByteArray>

#include <optional>

namespace SmartPDF {

// One image found on a page: decoded into a bitmap, or its encoded bytes (a JPEG or
// JPEG 2000 file) when it can't be decoded here.
class ExtractedImage {
public:
    enum class Kind { bitmap, data };

    static ExtractedImage fromBitmap(RawBitmap bitmap) {
        ExtractedImage e(Kind::bitmap);
        e.m_bitmap = std::move(bitmap);
        return e;
    }
    static ExtractedImage fromData(QByteArray bytes) {
        ExtractedImage e(Kind::data);
        e.m_data = std::move(bytes);
        return e;
    }

    Kind kind() const { return m_kind; }
    // Kind::bitmap only.
    const RawBitmap& bitmap() const { return *m_bitmap; }
    // Kind::data only.
    const QByteArray& data() const { return m_data; }

private:
    explicit ExtractedImage(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    std::optional<RawBitmap> m_bitmap;
    QByteArray m_data;
};

}  // namespace SmartPDF
