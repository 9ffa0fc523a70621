#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArray>

#include <optional>

namespace SmartPDF {

// The data of a PDF stream with every filter applied except the image codecs that come back
// encoded (DCT and JPX): qpdf decodes the general filters, MuPDF CCITT fax and JBIG2.
struct StreamData {
    enum class Format { raw, jpeg, jpeg2000 };

    Format format = Format::raw;
    QByteArray bytes;

    // None when the stream can't be decoded (an unknown or damaged filter, output past
    // `maxBytes` from a bi-level codec). Decoded data beyond `keepBytes` is not kept, and
    // decoding stops there.
    static std::optional<StreamData> copy(QPDFObjectHandle stream, qsizetype keepBytes,
                                          qsizetype maxBytes);
};

}  // namespace SmartPDF
