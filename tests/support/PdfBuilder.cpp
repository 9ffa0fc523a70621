/*
 * Assembles PDF documents in memory through qpdf objects. The page functions for text, images and
 * forms prepare resources and a content stream, then hand both to addPage, which appends the page
 * to the one document the builder owns. Pages therefore appear in call order, and bytes()
 * serialises what has been added so far. The free functions wrap a short-lived builder or prepare
 * data for one.
 */
#include "support/PdfBuilder.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace fixtures {

namespace {
// Writes fixed notation with up to four decimals, because PDF numbers have no exponent form.
std::string number(double v) { return QPDFObjectHandle::newReal(v, 4).unparse(); }
}  // namespace

std::string flate(const std::string& data) {
    Pl_Buffer buffer("flate");
    Pl_Flate deflate("deflate", &buffer, Pl_Flate::a_deflate);
    deflate.writeString(data);
    // The compressor holds data back until it is finished, and the buffer can be read only after
    // that.
    deflate.finish();
    std::shared_ptr<Buffer> out = buffer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(out->getBuffer()), out->getSize());
}

// A new QPDF object has no document yet; emptyPDF gives it a catalog and a page tree without
// pages, which adding pages relies on.
PdfBuilder::PdfBuilder() : m_pdf(std::make_unique<QPDF>()) { m_pdf->emptyPDF(); }

QPDFObjectHandle PdfBuilder::makeStream(const std::string& data, const std::string& dictionary) {
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(m_pdf.get(), data);
    QPDFObjectHandle dict = QPDFObjectHandle::parse(dictionary);
    // Entries are merged one by one, so the stream keeps its own dictionary and any keys not named
    // here.
    for (const auto& key : dict.getKeys()) stream.getDict().replaceKey(key, dict.getKey(key));
    return stream;
}

QPDFObjectHandle PdfBuilder::addPage(double width, double height, const std::string& content,
                                     QPDFObjectHandle resources, int rotate) {
    QPDFObjectHandle page = QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 " + number(width) + " " + number(height) + "] >>");
    page.replaceKey("/Contents", makeStream(content));
    // The default null, like anything else that is not a dictionary, becomes an empty resource
    // dictionary.
    page.replaceKey("/Resources",
                    resources.isDictionary() ? resources : QPDFObjectHandle::newDictionary());
    if (rotate != 0) page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotate));
    // The false argument appends the page instead of putting it first, which is why the last page
    // is the one to return.
    QPDFPageDocumentHelper(*m_pdf).addPage(QPDFPageObjectHelper(m_pdf->makeIndirectObject(page)),
                                           false);
    return m_pdf->getAllPages().back();
}

QPDFObjectHandle PdfBuilder::addTextPage(const std::string& text, double width, double height,
                                         int rotate) {
    QPDFObjectHandle resources = QPDFObjectHandle::parse(
        "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
        "/Encoding /WinAnsiEncoding >> >> >>");
    // Unparsing the string object adds the delimiters and escapes, so parentheses in the text
    // cannot end the operand early. On a page 792 high the baseline is at 692.
    std::string content = "BT /F1 24 Tf 72 " + number(height - 100) + " Td " +
                          QPDFObjectHandle::newString(text).unparse() + " Tj ET\n";
    return addPage(width, height, content, resources, rotate);
}

QPDFObjectHandle PdfBuilder::makeImage(const ImageSpec& image) {
    // Only this exact filter name triggers compression; a filter array, for example, means the
    // data is already encoded.
    std::string data = image.filter == "/FlateDecode" ? flate(image.data) : image.data;
    std::string dict = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(image.width) +
                       " /Height " + std::to_string(image.height) + " /BitsPerComponent " +
                       std::to_string(image.bitsPerComponent);
    if (!image.colorSpace.empty()) dict += " /ColorSpace " + image.colorSpace;
    if (!image.filter.empty()) dict += " /Filter " + image.filter;
    dict += " " + image.extraEntries + " >>";
    return m_pdf->makeIndirectObject(makeStream(data, dict));
}

QPDFObjectHandle PdfBuilder::addImagePage(const ImageSpec& image, double width, double height,
                                          int rotate) {
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey("/Im0", makeImage(image));
    resources.replaceKey("/XObject", xobjects);
    // PDF draws an image into a unit square, and the matrix scales that square to the page: at 612
    // x 792 the corner (1, 1) lands on (612, 792).
    std::string content =
        "q " + number(width) + " 0 0 " + number(height) + " 0 0 cm /Im0 Do Q\n";
    return addPage(width, height, content, resources, rotate);
}

QPDFObjectHandle PdfBuilder::addXObjectPage(
    const std::map<std::string, QPDFObjectHandle>& xobjects, double width, double height) {
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
    // Names need their leading slash, since they are used directly as dictionary keys.
    for (const auto& [name, object] : xobjects) dict.replaceKey(name, object);
    resources.replaceKey("/XObject", dict);
    return addPage(width, height, "", resources);
}

QPDFObjectHandle PdfBuilder::addFormXObjectPage(const std::string& text, double width,
                                                double height) {
    // The text and its font belong to the form alone: the page's resources list no font and its
    // content only invokes /Fm0. A reader finds the text only by following that call.
    std::string formContent = "BT /F1 24 Tf 72 " + number(height - 100) + " Td " +
                              QPDFObjectHandle::newString(text).unparse() + " Tj ET\n";
    QPDFObjectHandle form = m_pdf->makeIndirectObject(makeStream(
        formContent, "<< /Type /XObject /Subtype /Form /BBox [0 0 " + number(width) + " " +
                         number(height) +
                         "] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 "
                         "/BaseFont /Helvetica >> >> >> >>"));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    xobjects.replaceKey("/Fm0", form);
    resources.replaceKey("/XObject", xobjects);
    return addPage(width, height, "q /Fm0 Do Q\n", resources);
}

QByteArray PdfBuilder::bytes() {
    QPDFWriter writer(*m_pdf);
    writer.setOutputMemory();
    // Without this the writer may decode and recompress streams, losing the filters a test chose.
    writer.setStreamDataMode(qpdf_s_preserve);
    // The file ID is derived from the content rather than from the time, so equal documents give
    // equal bytes.
    writer.setDeterministicID(true);
    writer.write();
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                      qsizetype(buffer->getSize()));
}

QByteArray textPdf(const std::vector<std::string>& pageTexts, double width, double height) {
    PdfBuilder builder;
    for (const auto& text : pageTexts) builder.addTextPage(text, width, height);
    return builder.bytes();
}

QByteArray emptyPdf() {
    PdfBuilder builder;
    return builder.bytes();
}

// Bits per component stay at the default 8, so the samples should number width * height bytes; a 4
// x 2 image needs 8. Nothing here checks this.
ImageSpec greyImage(int width, int height, std::string samples) {
    ImageSpec image;
    image.width = width;
    image.height = height;
    image.colorSpace = "/DeviceGray";
    image.data = std::move(samples);
    image.filter = "/FlateDecode";
    return image;
}

}  // namespace fixtures
