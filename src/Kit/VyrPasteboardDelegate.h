#pragma once

#include <QByteArray>
#include <QUrl>
#include <QVariant>

// Content types of typed pasteboard data.
enum VyrPasteboardContentType : unsigned {
    VyrPasteboardContentPDF = 1,
    VyrPasteboardContentPNG = 2,
    VyrPasteboardContentJPEG = 3,
    VyrPasteboardContentTIFF = 4,
    VyrPasteboardContentImage = 5,  // any other image format Qt reads
    VyrPasteboardContentMail = 6,
    VyrPasteboardContentPDFImages = 7,  // PDF data whose page images are wanted
};

// Receives what a VyrPasteboard takes from a clipboard or a drop. `context` is the MIME type
// the item came as. Each call answers whether the item was taken.
class VyrPasteboardDelegate {
public:
    virtual ~VyrPasteboardDelegate() = default;
    virtual bool handlePasteboardDataFromURL(const QUrl& url, const QVariant& context) = 0;
    virtual bool handlePasteboardData(const QByteArray& data, unsigned type,
                                      const QVariant& context) = 0;
};
