// An image page made of a PDF page keeps that page's own text, as the page has it.
#include "BuilderFixture.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <random>

namespace {

// A scanned page (noise, so that its image wins) with text of its own: in its content, in a
// form it draws, and in the appearance of a widget (the file has no form: the widget is only
// drawn).
QByteArray scanWithText() {
    fixtures::PdfBuilder builder;
    QPDF& pdf = builder.pdf();
    std::mt19937 random(4);
    fixtures::ImageSpec scan;
    scan.width = scan.height = 500;
    scan.data.resize(size_t(scan.width * scan.height));
    for (char& c : scan.data) c = char(random() & 0xff);
    scan.colorSpace = "/DeviceGray";
    scan.filter = "/FlateDecode";
    const std::string helvetica =
        "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
    QPDFObjectHandle form = builder.makeStream(
        "BT /F1 18 Tf 72 400 Td (Inside a form) Tj ET",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] >>");
    form.getDict().replaceKey("/Resources", QPDFObjectHandle::parse(helvetica));
    QPDFObjectHandle resources = QPDFObjectHandle::parse(helvetica);
    resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    resources.getKey("/XObject").replaceKey("/Im0", builder.makeImage(scan));
    resources.getKey("/XObject").replaceKey("/Fm0", form);
    QPDFObjectHandle page = builder.addPage(
        612, 792,
        "q 612 0 0 792 0 0 cm /Im0 Do Q 0 g BT /F1 24 Tf 72 700 Td (Seen on the page) Tj ET "
        "/Fm0 Do\n",
        resources);
    QPDFObjectHandle appearance = builder.makeStream(
        "BT /F1 12 Tf 2 5 Td (Typed value) Tj ET",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 200 20] >>");
    appearance.getDict().replaceKey("/Resources", QPDFObjectHandle::parse(helvetica));
    QPDFObjectHandle widget = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Widget /FT /Tx /Rect [100 200 300 220] /F 4 >>"));
    widget.replaceKey("/AP", QPDFObjectHandle::newDictionary());
    widget.getKey("/AP").replaceKey("/N", appearance);
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({widget}));
    return builder.bytes();
}

QStringList words(const QString& text) {
    QStringList list = text.simplified().split(' ', Qt::SkipEmptyParts);
    list.sort();
    return list;
}

TEST_F(BuilderTest, ImagePageKeepsThePagesOwnTextInvisibly) {
    const QByteArray pdf = scanWithText();
    fillWith(pdf);
    // The page's own text is read without its annotations; once the widget is part of the
    // image, its text is part of the page's.
    ASSERT_EQ(words(manager.page(0)->string()), words("Seen on the page Inside a form"));
    const QStringList before = words("Seen on the page Inside a form Typed value");

    ASSERT_TRUE(manager.store(manager.pagesMeta()[0].id(),
                              [&](SmartPDFPageMeta& meta) { meta.squeeze = strong(); }));
    auto page = manager.page(0);
    ASSERT_TRUE(page->origin().image);
    EXPECT_EQ(words(page->string()), before) << "the page in the document";

    const std::optional<QByteArray> saved = manager.documentData();
    ASSERT_TRUE(saved);
    EXPECT_LT(saved->size(), pdf.size() / 2);

    auto back = SmartPDFDocument::initWithData(*saved);
    EXPECT_EQ(words(back->page(0)->string()), before) << "the saved page, each word once";
    // Invisible: the saved page looks as its image does.
    const QImage shown = back->page(0)->render(72);
    const QImage image = page->render(72);
    ASSERT_EQ(shown.size(), image.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != image.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
