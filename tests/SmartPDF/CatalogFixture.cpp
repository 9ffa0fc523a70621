/*
 * Builds a small PDF with a rich catalog and reads saved PDFs back for comparison. bytes() lays
 * down four pages first, because the outline, links, form and structure tree refer to them by
 * object number, and then hangs each part on the catalog. The flags of the fixture spoil single
 * parts along the way. On the reading side, readPdf() opens the data, and outlineLines() turns the
 * outline into text with the help of pageIndex().
 */
#include "CatalogFixture.h"

#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include <functional>

namespace {

// The document is passed along so that references such as "5 0 R" inside the text can be resolved;
// qpdf can't parse them without it.
QPDFObjectHandle parse(QPDF& pdf, const std::string& text) {
    return QPDFObjectHandle::parse(&pdf, text);
}

// Links `items` as the entries of `parent`, all open.
void entries(QPDFObjectHandle parent, std::vector<QPDFObjectHandle> items) {
    // The handles are copies, but they point to the same objects, so the links land in the
    // caller's entries. The first entry gets no /Prev and the last no /Next. The list must not be
    // empty, since its front and back are taken below.
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].replaceKey("/Parent", parent);
        if (i > 0) items[i].replaceKey("/Prev", items[i - 1]);
        if (i + 1 < items.size()) items[i].replaceKey("/Next", items[i + 1]);
    }
    parent.replaceKey("/First", items.front());
    parent.replaceKey("/Last", items.back());
    // A positive count marks the entry as open; a negative one would mean closed.
    parent.replaceKey("/Count", QPDFObjectHandle::newInteger(int(items.size())));
}

}  // namespace

QByteArray CatalogFixture::bytes() const {
    fixtures::PdfBuilder builder;
    for (const char* text : {"P1", "P2", "P3", "P4"}) builder.addTextPage(text);
    QPDF& pdf = builder.pdf();
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    QPDFObjectHandle root = pdf.getRoot();
    // Gives the reference to a page as PDF text for pasting into a dictionary. It counts from 0,
    // so ref(3) is "P4".
    auto ref = [&](int i) { return pages[size_t(i)].unparse(); };
    auto item = [&](const std::string& title, const std::string& rest) {
        // Made indirect because siblings and parent refer to each other. The title is set
        // separately so that qpdf does the encoding and escaping.
        QPDFObjectHandle made = pdf.makeIndirectObject(parse(pdf, "<< " + rest + " >>"));
        made.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title));
        return made;
    };

    QPDFObjectHandle chapter1 = item("Chapter 1", "/Dest [" + ref(0) + " /XYZ 0 792 0]");
    QPDFObjectHandle chapter2 =
        item("Chapter 2", "/A << /S /GoTo /D [" + ref(3) + " /FitH 700] >>");
    // "Section 1.2" names its destination instead of giving a page. The name is looked up in the
    // /Names tree further down and leads to index 2, "P3".
    entries(chapter1, {item("Section 1.1", "/Dest [" + ref(1) + " /Fit]"),
                       item("Section 1.2", "/Dest (sec12)")});
    entries(chapter2, {item("Note", "/A << /S /URI /URI (https://example.org/) >>")});
    std::vector<QPDFObjectHandle> top = {chapter1, chapter2};
    if (danglingDestination) {
        // Two kinds of bad target: an object that exists but is a font, and an object number that
        // this document does not use.
        QPDFObjectHandle notAPage = pdf.makeIndirectObject(parse(pdf, "<< /Type /Font >>"));
        top.push_back(item("Nowhere", "/Dest [" + notAPage.unparse() + " /Fit]"));
        top.push_back(item("Missing", "/Dest [999 0 R /Fit]"));
    }
    QPDFObjectHandle outlines = pdf.makeIndirectObject(parse(pdf, "<< /Type /Outlines >>"));
    entries(outlines, top);
    // Must follow entries(), which leaves the last entry without /Next. The link back to the first
    // turns the list into a ring.
    if (outlineLoop) top.back().replaceKey("/Next", top.front());
    root.replaceKey("/Outlines", outlines);
    // The names in such a tree have to be in sorted order, so "gone" stands before "sec12". No
    // entry or link here uses "gone".
    root.replaceKey("/Names", parse(pdf, "<< /Dests << /Names [(gone) [" + ref(3) +
                                             " /Fit] (sec12) [" + ref(2) + " /Fit]] >> >>"));

    pages[0].replaceKey("/Annots", parse(pdf, "[<< /Type /Annot /Subtype /Link /Rect [72 72 200 100] "
                                              "/Border [0 0 0] /Dest [" + ref(3) + " /Fit] >>]"));
    QPDFObjectHandle appearance = builder.makeStream(
        "BT /F1 12 Tf 2 5 Td (Alice) Tj ET",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 200 20] /Resources << /Font << /F1 << "
        "/Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
    // Field and widget are one dictionary. The same object is listed both in the page's
    // annotations and in the form's fields, so a copy has to keep the two in step.
    QPDFObjectHandle field = pdf.makeIndirectObject(
        parse(pdf, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (Name) /V (Alice) "
                   "/Rect [100 600 300 620] /F 4 /DA (/Helv 12 Tf 0 g) >>"));
    field.replaceKey("/AP", QPDFObjectHandle::newDictionary());
    field.getKey("/AP").replaceKey("/N", appearance);
    field.replaceKey("/P", pages[1]);
    if (formLoop) field.replaceKey("/Kids", QPDFObjectHandle::newArray({field}));
    pages[1].replaceKey("/Annots", QPDFObjectHandle::newArray({field}));
    root.replaceKey("/AcroForm", parse(pdf, "<< /NeedAppearances true /DA (/Helv 0 Tf 0 g) >>"));
    root.getKey("/AcroForm").replaceKey("/Fields", QPDFObjectHandle::newArray({field}));

    // The keys are page indexes: lower-case roman from 0 and decimal from 2, where the count
    // starts again at 1.
    root.replaceKey("/PageLabels", parse(pdf, "<< /Nums [0 << /S /r >> 2 << /S /D >>] >>"));
    // The producer is written as an attribute and the dates as elements. RDF allows both forms, so
    // code that updates the packet meets each of them.
    const std::string xmp =
        brokenMetadata
            ? "<x:xmpmeta this is not XML"
            : "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
              "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
              "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
              "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
              "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" pdf:Producer=\"Old producer\">"
              "<xmp:ModifyDate>2001-02-03T04:05:06Z</xmp:ModifyDate>"
              "<xmp:CreateDate>2001-02-03T04:05:06Z</xmp:CreateDate>"
              "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    root.replaceKey("/Metadata", builder.makeStream(xmp, "<< /Type /Metadata /Subtype /XML >>"));
    root.replaceKey("/Lang", QPDFObjectHandle::newString("en-GB"));
    root.replaceKey("/ViewerPreferences", parse(pdf, "<< /DisplayDocTitle true >>"));
    root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));

    QPDFObjectHandle elements = QPDFObjectHandle::newArray();
    for (int i = 0; i < 4; ++i) {
        // Ties both ways: page i carries the number i, and element i points back to that page
        // through /Pg.
        pages[size_t(i)].replaceKey("/StructParents", QPDFObjectHandle::newInteger(i));
        elements.appendItem(pdf.makeIndirectObject(
            parse(pdf, "<< /Type /StructElem /S /P /Pg " + ref(i) + " /K 0 >>")));
    }
    root.replaceKey("/StructTreeRoot",
                    pdf.makeIndirectObject(parse(pdf, "<< /Type /StructTreeRoot >>")));
    root.getKey("/StructTreeRoot").replaceKey("/K", elements);
    root.replaceKey("/MarkInfo", parse(pdf, "<< /Marked true >>"));
    return builder.bytes();
}

std::unique_ptr<SavedPdf> readPdf(const QByteArray& data) {
    // qpdf reads from the given memory without copying it, so the bytes must live as long as the
    // document. They are stored beside it, declared first and so destroyed last, and the heap
    // object keeps both in place.
    auto saved = std::make_unique<SavedPdf>();
    saved->data = data;
    saved->pdf.processMemoryFile("saved", saved->data.constData(), size_t(saved->data.size()));
    return saved;
}

int pageIndex(QPDF& pdf, QPDFObjectHandle page) {
    // An entry without a page, such as a URI, yields a null object, which is not indirect.
    if (!page.isIndirect()) return -1;
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].getObjGen() == page.getObjGen()) return int(i);
    return -1;
}

std::vector<std::string> outlineLines(QPDF& pdf) {
    QPDFOutlineDocumentHelper helper(pdf);
    std::vector<std::string> lines;
    // A std::function, because the lambda has to call itself through the captured name.
    std::function<void(std::vector<QPDFOutlineObjectHelper>, int)> walk =
        [&](std::vector<QPDFOutlineObjectHelper> items, int depth) {
            for (QPDFOutlineObjectHelper& item : items) {
                // "Section 1.2" comes out as "  Section 1.2 @2" and the URI entry "Note" as "
                // Note @-". Parents come before their kids.
                const int index = pageIndex(pdf, item.getDestPage());
                lines.push_back(std::string(size_t(depth) * 2, ' ') + item.getTitle() + " @" +
                                (index < 0 ? "-" : std::to_string(index)));
                walk(item.getKids(), depth + 1);
            }
        };
    walk(helper.getTopLevelOutlines(), 0);
    return lines;
}

// Counts entries at every depth, so the unspoilt fixture gives 5: two chapters, two sections and
// the note.
int outlineCount(QPDF& pdf) { return int(outlineLines(pdf).size()); }
