#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArray>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fixtures {

// An image XObject to build. `colorSpace` is PDF syntax ("/DeviceRGB",
// "[/Indexed /DeviceRGB 1 <ff000000ff00>]"); `data` is the samples before `filter` is applied.
// With filter "/FlateDecode" the builder compresses the samples; with any other filter
// ("/DCTDecode", "/CCITTFaxDecode", ...) `data` is taken as already encoded.
struct ImageSpec {
    int width = 1;
    int height = 1;
    int bitsPerComponent = 8;
    std::string colorSpace = "/DeviceRGB";
    std::string data;
    std::string filter;       // empty: stored unfiltered
    std::string extraEntries;  // more dictionary entries in PDF syntax, e.g. "/Decode [1 0]"
};

// Builds small PDFs in memory with qpdf, so that tests need no binary files.
class PdfBuilder {
public:
    PdfBuilder();

    QPDF& pdf() { return *m_pdf; }

    // A page with the given content stream and resources (a dictionary, or null for none).
    QPDFObjectHandle addPage(double width, double height, const std::string& content,
                             QPDFObjectHandle resources = QPDFObjectHandle::newNull(),
                             int rotate = 0);
    // `text` in 24-point Helvetica at (72, height - 100).
    QPDFObjectHandle addTextPage(const std::string& text, double width = 612, double height = 792,
                                 int rotate = 0);
    // The image drawn over the whole page, under the resource name /Im0.
    QPDFObjectHandle addImagePage(const ImageSpec& image, double width, double height,
                                  int rotate = 0);
    // A page whose resources hold the given XObjects under their names ("/Im0", ...);
    // its content draws none of them.
    QPDFObjectHandle addXObjectPage(const std::map<std::string, QPDFObjectHandle>& xobjects,
                                    double width = 612, double height = 792);
    // A page whose content draws form XObject /Fm0, which itself shows `text`.
    QPDFObjectHandle addFormXObjectPage(const std::string& text, double width = 612,
                                        double height = 792);

    QPDFObjectHandle makeImage(const ImageSpec& image);
    QPDFObjectHandle makeStream(const std::string& data, const std::string& dictionary = "<<>>");

    // The document written with its streams as built.
    QByteArray bytes();

private:
    std::unique_ptr<QPDF> m_pdf;
};

// Shorthands for the most common fixtures.
QByteArray textPdf(const std::vector<std::string>& pageTexts, double width = 612,
                   double height = 792);
QByteArray emptyPdf();
// A grey image of 8-bit `samples`, one a pixel row by row, that the builder compresses with Flate:
// a scan as the tests build it.
ImageSpec greyImage(int width, int height, std::string samples);
// Flate-compressed bytes, for building streams by hand.
std::string flate(const std::string& data);

}  // namespace fixtures
