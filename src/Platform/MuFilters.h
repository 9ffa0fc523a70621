#pragma once

#include <QByteArray>

#include <optional>

namespace Platform {

// The parameters of a CCITTFaxDecode filter, with the PDF defaults.
struct FaxParameters {
    int k = 0;
    bool endOfLine = false;
    bool encodedByteAlign = false;
    int columns = 1728;
    int rows = 0;
    bool endOfBlock = true;
    bool blackIs1 = false;
};

// MuPDF's decoders for the bi-level image filters that qpdf does not decode: CCITT fax and
// JBIG2 (embedded streams, with optional global segments). Output is packed 1-bit rows,
// most significant bit first, 0 black and 1 white as a DeviceGray image expects them.
class MuFilters {
public:
    // None when the data can't be decoded or its output would pass `maxBytes`.
    static std::optional<QByteArray> decodeCCITTFax(const QByteArray& data,
                                                    const FaxParameters& parameters,
                                                    qsizetype maxBytes);
    static std::optional<QByteArray> decodeJBIG2(const QByteArray& data,
                                                 const QByteArray& globals, qsizetype maxBytes);

    // Packed 1-bit rows (0 black, as above) encoded as CCITT Group 4 (K -1, the other
    // parameters at their defaults); empty when the input is too short or MuPDF fails.
    static QByteArray encodeCCITTFaxG4(const QByteArray& rows, int columns, int rowCount);
};

}  // namespace Platform
