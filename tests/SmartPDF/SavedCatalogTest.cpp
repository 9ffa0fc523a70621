// What a saved document keeps of the file it was opened from: outline, named destinations,
// links, form, page labels, metadata, viewer settings and structure.
#include "BuilderFixture.h"
#include "CatalogFixture.h"

#include "Platform/PDFInfoDictionary.h"
#include "Platform/PDFPageOrigin.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QPDFPageLabelDocumentHelper.hh>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

#include <map>

namespace {

using Lines = std::vector<std::string>;

// The outline of the unedited fixture, one line per entry: two spaces for each level, the title,
// then the zero-based page index, or "-" for an entry without a page.
const Lines kOutline = {"Chapter 1 @0", "  Section 1.1 @1", "  Section 1.2 @2", "Chapter 2 @3",
                        "  Note @-"};

// Loads a fixture into the manager, lets the test edit it there and reads the saved bytes back
// with qpdf, so that the checks look at the written file and not at the manager's own state.
class SavedCatalogTest : public BuilderTest {
protected:
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    void open(const CatalogFixture& fixture = {}) { ASSERT_TRUE(manager.load(fixture.bytes())); }
    // A save that gives nothing is recorded as a failure, and readPdf then gets an empty array, so
    // the empty optional is never dereferenced.
    std::unique_ptr<SavedPdf> save() {
        std::optional<QByteArray> data = manager.documentData();
        EXPECT_TRUE(data);
        return readPdf(data.value_or(QByteArray()));
    }
    // Rebuilds page `index` as an image of itself: recognised text over a page with text of
    // its own always becomes an image page.
    void squeezeToImage(int index) {
        // This is a copy, so the two changes reach the page only through update(). The index must
        // be that of an existing page, as the result of meta() is dereferenced unchecked.
        SmartPDFPageMeta record = *manager.meta(index);
        record.squeeze = strong();
        record.foundPage = recognised(QStringLiteral("Recognised"));
        manager.update(record, true);
        // Confirms the page really became an image; otherwise the tests built on this helper would
        // be looking at an ordinary page.
        ASSERT_TRUE(manager.page(index)->origin().image);
    }
};

// Each page's label as its style and number ("r1" for i, "D2" for 2).
Lines labels(QPDF& pdf) {
    QPDFPageLabelDocumentHelper helper(pdf);
    Lines result;
    // An empty list means that the document has no labels at all, which is not the same as pages
    // with default numbering.
    if (!helper.hasPageLabels()) return result;
    for (size_t i = 0; i < pdf.getAllPages().size(); ++i) {
        QPDFObjectHandle label = helper.getLabelForPage((long long)i);
        QPDFObjectHandle style = label.getKey("/S");
        QPDFObjectHandle start = label.getKey("/St");
        // A missing /St counts as 1 and a missing /S leaves the style empty. The name comes with
        // its slash, which substr(1) drops, so /S /r without /St gives "r1".
        result.push_back((style.isName() ? style.getName().substr(1) : "") +
                         std::to_string(start.isInteger() ? start.getIntValue() : 1));
    }
    return result;
}

// The page index each link of page `index` leads to.
std::vector<int> linkTargets(QPDF& pdf, int index) {
    // Reads /Dest as an explicit destination, an array whose first item is the page object. The
    // results follow the order of the annotations, and a page without /Annots gives an empty list.
    std::vector<int> result;
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    QPDFObjectHandle annots = pages[size_t(index)].getKey("/Annots");
    if (!annots.isArray()) return result;
    for (QPDFObjectHandle annot : annots.aitems())
        if (annot.getKey("/Subtype").isNameAndEquals("/Link"))
            result.push_back(pageIndex(pdf, annot.getKey("/Dest").getArrayItem(0)));
    return result;
}

// Walks the name tree under /Names /Dests and resolves each destination to a page index of the
// saved file. Without such a tree the map is empty.
std::map<std::string, int> namedDestinations(QPDF& pdf) {
    std::map<std::string, int> result;
    QPDFObjectHandle names = pdf.getRoot().getKey("/Names");
    if (!names.isDictionary() || !names.getKey("/Dests").isDictionary()) return result;
    for (auto [name, dest] : QPDFNameTreeObjectHelper(names.getKey("/Dests"), pdf))
        result[name] = pageIndex(pdf, dest.getArrayItem(0));
    return result;
}

// The form's terminal fields: their values and the page index of each one's widget.
std::map<std::string, std::pair<std::string, int>> fields(QPDF& pdf) {
    std::map<std::string, std::pair<std::string, int>> result;
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    if (!form.isDictionary()) return result;
    for (QPDFObjectHandle field : form.getKey("/Fields").aitems()) {
        // Stays -1 when no page lists the field among its annotations, so a field that lost its
        // widget shows up in the comparison.
        int shownOn = -1;
        std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
        for (size_t i = 0; i < pages.size(); ++i) {
            QPDFObjectHandle annots = pages[i].getKey("/Annots");
            if (!annots.isArray()) continue;
            // Comparing object ids works because the field and its widget are one merged object; a
            // widget held separately under /Kids would not match.
            for (QPDFObjectHandle annot : annots.aitems())
                if (annot.getObjGen() == field.getObjGen()) shownOn = int(i);
        }
        result[field.getKey("/T").getUTF8Value()] = {field.getKey("/V").getUTF8Value(), shownOn};
    }
    return result;
}

// Besides giving its answer, each call checks that page keys and tree come or go together. A
// single page with /StructParents is enough to demand a tree.
bool hasStructure(QPDF& pdf) {
    bool keys = false;
    for (QPDFObjectHandle page : pdf.getAllPages()) keys = keys || page.hasKey("/StructParents");
    const bool tree = pdf.getRoot().getKey("/StructTreeRoot").isDictionary();
    EXPECT_EQ(keys, tree) << "pages keep keys into a structure tree only when there is one";
    return tree;
}

// Saving without an edit sets the baseline that the tests below vary: four pages, a link from the
// first to the last, and one field on the second.
TEST_F(SavedCatalogTest, OpenAndSaveKeepsWhatTheCatalogHolds) {
    open();
    auto saved = save();
    QPDF& pdf = saved->pdf;
    EXPECT_EQ(outlineLines(pdf), kOutline);
    // Both names lead to pages by index: "gone" to the last page, so it disappears when that page
    // is deleted, and "sec12" to the third.
    EXPECT_EQ(namedDestinations(pdf), (std::map<std::string, int>{{"gone", 3}, {"sec12", 2}}));
    EXPECT_EQ(linkTargets(pdf, 0), std::vector<int>{3});
    EXPECT_EQ(fields(pdf), (std::map<std::string, std::pair<std::string, int>>{
                               {"Name", {"Alice", 1}}}));
    EXPECT_TRUE(pdf.getRoot().getKey("/AcroForm").getKey("/NeedAppearances").getBoolValue());
    EXPECT_EQ(labels(pdf), (Lines{"r1", "r2", "D1", "D2"}));
    EXPECT_EQ(pdf.getRoot().getKey("/Lang").getUTF8Value(), "en-GB");
    EXPECT_TRUE(pdf.getRoot().getKey("/ViewerPreferences").getKey("/DisplayDocTitle").getBoolValue());
    EXPECT_TRUE(pdf.getRoot().getKey("/PageMode").isNameAndEquals("/UseOutlines"));
    EXPECT_TRUE(hasStructure(pdf));
}

// One deleted page and what the saved file should then hold. Page indexes in the expected values
// count the pages that are left, not those of the source.
struct Removal {
    const char* name;
    int removed;
    Lines outline;
    Lines labels;
    std::vector<int> linksOfFirstPage;
    std::map<std::string, int> names;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// the bytes of the struct.
void PrintTo(const Removal& row, std::ostream* os) { *os << row.name; }

class RemovedPage : public SavedCatalogTest, public testing::WithParamInterface<Removal> {};

// An entry of a removed page goes, its entries take its place; links and named destinations
// that led there go too; labels stay with their pages; the structure tree goes.
TEST_P(RemovedPage, TakesItsEntriesLinksAndLabelsAlong) {
    const Removal& row = GetParam();
    open();
    manager.deletePage(row.removed);
    auto saved = save();
    QPDF& pdf = saved->pdf;
    EXPECT_EQ(outlineLines(pdf), row.outline);
    EXPECT_EQ(labels(pdf), row.labels);
    EXPECT_EQ(linkTargets(pdf, 0), row.linksOfFirstPage);
    EXPECT_EQ(namedDestinations(pdf), row.names);
    EXPECT_FALSE(hasStructure(pdf));
    // /MarkInfo tells readers that the file is tagged, so it has to go together with the structure
    // tree.
    EXPECT_FALSE(pdf.getRoot().hasKey("/MarkInfo"));
}

// Deleting index 0 shifts the others down by one, so "sec12" goes from 2 to 1 and "gone" from 3 to
// 2, and both sections move up a level in place of Chapter 1. The saved first page is then the old
// second one, which has no link. Deleting index 3 removes the link's target and "gone", and Note
// moves up to replace Chapter 2. Deleting index 1 keeps the link, whose target moves from 3 to 2.
INSTANTIATE_TEST_SUITE_P(
    SavedCatalog, RemovedPage,
    testing::Values(
        Removal{"ParentEntry", 0,
                {"Section 1.1 @0", "Section 1.2 @1", "Chapter 2 @2", "  Note @-"},
                {"r2", "D1", "D2"}, {}, {{"gone", 2}, {"sec12", 1}}},
        Removal{"LinkTarget", 3,
                {"Chapter 1 @0", "  Section 1.1 @1", "  Section 1.2 @2", "Note @-"},
                {"r1", "r2", "D1"}, {}, {{"sec12", 2}}},
        Removal{"PageOfTheField", 1,
                {"Chapter 1 @0", "  Section 1.2 @1", "Chapter 2 @2", "  Note @-"},
                {"r1", "D1", "D2"}, {2}, {{"gone", 2}, {"sec12", 1}}}),
    [](const testing::TestParamInfo<Removal>& info) { return info.param.name; });

// The deleted page holds the fixture's only field, so the whole /AcroForm goes instead of staying
// behind with an empty field list.
TEST_F(SavedCatalogTest, RemovingThePageOfAFieldDropsTheField) {
    open();
    manager.deletePage(1);
    auto saved = save();
    EXPECT_FALSE(saved->pdf.getRoot().hasKey("/AcroForm"));
}

TEST_F(SavedCatalogTest, MovedPagesTakeTheirEntriesLinksAndLabelsAlong) {
    open();
    manager.movePages({3}, 0);  // P4, P1, P2, P3
    auto saved = save();
    QPDF& pdf = saved->pdf;
    // The old indexes 0, 1, 2, 3 become 1, 2, 3, 0. The entries keep their own order, even though
    // Chapter 2 now leads to the first page; only the indexes change.
    EXPECT_EQ(outlineLines(pdf), (Lines{"Chapter 1 @1", "  Section 1.1 @2", "  Section 1.2 @3",
                                        "Chapter 2 @0", "  Note @-"}));
    // The labels are not counted afresh: the moved page is still "D2" at the front, and the roman
    // pages follow it.
    EXPECT_EQ(labels(pdf), (Lines{"D2", "r1", "r2", "D1"}));
    EXPECT_EQ(linkTargets(pdf, 1), std::vector<int>{0});
    EXPECT_EQ(fields(pdf).at("Name").second, 2);
    EXPECT_FALSE(hasStructure(pdf));
}

TEST_F(SavedCatalogTest, FormFieldKeepsItsValueWhenItsPageBecomesAnImage) {
    open();
    squeezeToImage(1);
    // The image leaves the field out and the page shows it as a widget of its own: the
    // field's text ("Alice", at 100..300 x 600..620) is drawn there.
    const QImage shown = manager.page(1)->render(72);
    // At 72 dpi one pixel is one point. PDF counts y from the bottom and image rows count from the
    // top, so on a page 792 points high the field's 600..620 becomes rows 172 to 191. Pixels with
    // a grey value under 128 count as text.
    int dark = 0;
    for (int y = 792 - 620; y < 792 - 600; ++y)
        for (int x = 100; x < 300; ++x) dark += qGray(shown.pixel(x, y)) < 128;
    EXPECT_GT(dark, 10);
    // The same band is counted in a render that should lack the widget. Dark pixels here would
    // mean that the value was also drawn into the image and would appear twice.
    const QImage image = manager.page(1)->render(72, true, false);
    int darkWithout = 0;
    for (int y = 792 - 620; y < 792 - 600; ++y)
        for (int x = 100; x < 300; ++x) darkWithout += qGray(image.pixel(x, y)) < 128;
    EXPECT_EQ(darkWithout, 0) << "the field is drawn once, by its widget";

    auto saved = save();
    QPDF& pdf = saved->pdf;
    EXPECT_EQ(fields(pdf), (std::map<std::string, std::pair<std::string, int>>{
                               {"Name", {"Alice", 1}}}));
    QPDFObjectHandle widget = pdf.getRoot().getKey("/AcroForm").getKey("/Fields").getArrayItem(0);
    // The rebuilt page keeps its size and position, so the rectangle must come through unchanged.
    EXPECT_EQ(widget.getKey("/Rect").unparse(), "[ 100 600 300 620 ]");
    // The widget's back reference has to name the rebuilt page, which keeps index 1.
    EXPECT_EQ(pageIndex(pdf, widget.getKey("/P")), 1);
    EXPECT_EQ(outlineLines(pdf), kOutline);
}

// Page 0 holds the link and page 3 is its target, so both ends are rebuilt at once. Page 3 is also
// where "gone" and Chapter 2 lead.
TEST_F(SavedCatalogTest, ImagePagesKeepTheirLinksAndTheEntriesThatLeadToThem) {
    open();
    squeezeToImage(0);
    squeezeToImage(3);
    auto saved = save();
    QPDF& pdf = saved->pdf;
    EXPECT_EQ(linkTargets(pdf, 0), std::vector<int>{3});
    EXPECT_EQ(outlineLines(pdf), kOutline);
    EXPECT_EQ(namedDestinations(pdf), (std::map<std::string, int>{{"gone", 3}, {"sec12", 2}}));
    EXPECT_EQ(labels(pdf), (Lines{"r1", "r2", "D1", "D2"}));
    // Page count and order are unchanged here, yet the tree still goes, as it does after a
    // deletion or a move.
    EXPECT_FALSE(hasStructure(pdf)) << "an image page has no structure of its own";
}

// A link over a black square of a page turned a quarter: on the image page, the link still
// lies over the square as the image shows it.
TEST_F(SavedCatalogTest, LinkOfATurnedPageStaysOverWhatItCovered) {
    fixtures::PdfBuilder builder;
    // Text of its own, so that recognised text makes it an image page.
    QPDFObjectHandle page = builder.addPage(
        400, 200, "0 g 50 20 60 40 re f BT /F1 12 Tf 200 150 Td (Turned) Tj ET\n",
        QPDFObjectHandle::parse("<< /Font << /F1 << /Type /Font /Subtype /Type1 "
                                "/BaseFont /Helvetica >> >> >>"),
        90);
    builder.addTextPage("Target");
    // The `re` operator takes an origin and an extent while /Rect takes two corners: 50 20 60 40
    // covers x 50..110 and y 20..60, the same area as the link. The destination names the second
    // page by its object reference, so that page has to be added first.
    page.replaceKey("/Annots", QPDFObjectHandle::parse(
                                   &builder.pdf(), "[<< /Type /Annot /Subtype /Link /Rect [50 20 110 60] "
                                                   "/Border [0 0 0] /Dest [" +
                                                       std::vector<QPDFObjectHandle>(builder.pdf().getAllPages())[1].unparse() +
                                                       " /Fit] >>]"));
    ASSERT_TRUE(manager.load(builder.bytes()));
    squeezeToImage(0);
    // A quarter turn clockwise takes a point (x, y) of the 400 x 200 page to (y, 400 - x). The
    // link's x 50..110 therefore becomes y 290..350, and its y 20..60 becomes x 20..60.
    auto saved = save();
    QPDF& pdf = saved->pdf;
    ASSERT_EQ(linkTargets(pdf, 0), std::vector<int>{1});
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    QPDFObjectHandle rect = pages[0].getKey("/Annots").getArrayItem(0).getKey("/Rect");
    // The corners are taken over with y still growing upward as in PDF, so top() is the lower
    // edge, 290, and bottom() the upper one, 350.
    const QRectF link(QPointF(rect.getArrayItem(0).getNumericValue(), rect.getArrayItem(1).getNumericValue()),
                      QPointF(rect.getArrayItem(2).getNumericValue(), rect.getArrayItem(3).getNumericValue()));
    // The saved image page is upright: 200 x 400 points, the square at x 20..60, y 290..350.
    EXPECT_NEAR(link.left(), 20, 1);
    EXPECT_NEAR(link.right(), 60, 1);
    EXPECT_NEAR(link.top(), 290, 1);
    EXPECT_NEAR(link.bottom(), 350, 1);
    auto back = SmartPDFDocument::initWithData(saved->data);
    const QImage shown = back->page(0)->render(72);
    ASSERT_EQ(shown.size(), QSize(200, 400));
    // Image rows count downward, so y is flipped here: the link's centre at about (40, 320) is
    // looked up at pixel row 80.
    const QPoint centre(int(link.center().x()), int(400 - link.center().y()));
    EXPECT_LT(qGray(shown.pixel(centre)), 64) << "the link's middle shows the square";
}

TEST_F(SavedCatalogTest, MetadataAgreesWithTheInformationDictionary) {
    open();
    auto saved = save();
    QPDF& pdf = saved->pdf;
    const QVariantMap info = Platform::readInfoDictionary(pdf);
    ASSERT_EQ(info.value("Producer").toString(), manager.pdfProducer());
    ASSERT_TRUE(info.value("ModDate").toDateTime().isValid());

    std::shared_ptr<Buffer> data = pdf.getRoot().getKey("/Metadata").getStreamData();
    QXmlStreamReader xmp(QByteArray(reinterpret_cast<const char*>(data->getBuffer()),
                                    qsizetype(data->getSize())));
    // A multimap keeps repeated names, so a property written twice shows up as a count of 2. XMP
    // allows a simple property to be either an element or an attribute, hence both are collected
    // under one name.
    std::multimap<QString, QString> values;  // local name -> value, elements and attributes
    while (!xmp.atEnd()) {
        if (xmp.readNext() != QXmlStreamReader::StartElement) continue;
        // Attributes of the RDF namespace, such as rdf:about, belong to the syntax and are not
        // properties.
        for (const QXmlStreamAttribute& a : xmp.attributes())
            if (a.namespaceUri() != QLatin1String("http://www.w3.org/1999/02/22-rdf-syntax-ns#"))
                values.emplace(a.name().toString(), a.value().toString());
        // Only elements of these two namespaces are read as text, because readElementText raises
        // an error on an element with child elements. It stops at the end tag, which carries the
        // same name, so the order in which the two arguments are evaluated does not matter.
        if (xmp.namespaceUri() == QLatin1String("http://ns.adobe.com/pdf/1.3/") ||
            xmp.namespaceUri() == QLatin1String("http://ns.adobe.com/xap/1.0/"))
            values.emplace(xmp.name().toString(), xmp.readElementText());
    }
    // atEnd() is also true after a parse error, so only this check tells a complete packet from
    // one where reading broke off.
    ASSERT_FALSE(xmp.hasError()) << xmp.errorString().toStdString();
    ASSERT_EQ(values.count("Producer"), 1u);
    EXPECT_EQ(values.find("Producer")->second, manager.pdfProducer());
    ASSERT_EQ(values.count("ModifyDate"), 1u);
    // The dictionary and the packet write dates in different notations, so both are compared as
    // points in time and not as text.
    EXPECT_EQ(QDateTime::fromString(values.find("ModifyDate")->second, Qt::ISODate),
              info.value("ModDate").toDateTime());
    // Unlike the modification date, the creation date is a fixed value that saving must not renew.
    EXPECT_EQ(values.find("CreateDate")->second, "2001-02-03T04:05:06Z");
}

// A fixture with one broken part, a piece of the text that saving it should print, and the outline
// that should still be written.
struct Spoilt {
    const char* name;
    CatalogFixture fixture;
    const char* line;
    Lines outline;
};

void PrintTo(const Spoilt& row, std::ostream* os) { *os << row.name; }

class SpoiltSource : public SavedCatalogTest, public testing::WithParamInterface<Spoilt> {};

// A broken part is left out (or cut where it breaks) with a line, and the save goes on.
TEST_P(SpoiltSource, StillSaves) {
    const Spoilt& row = GetParam();
    open(row.fixture);
    // The capture starts after loading, so the expected line has to come from the save itself.
    testing::internal::CaptureStdout();
    auto saved = save();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find(row.line), std::string::npos) << printed;
    EXPECT_EQ(saved->pdf.getAllPages().size(), 4u);
    EXPECT_EQ(outlineLines(saved->pdf), row.outline);
    EXPECT_EQ(fields(saved->pdf).at("Name").first, "Alice");
}

// The member pointer picks the one flag to set; the rest of the fixture keeps its defaults, so
// each row breaks a single part.
CatalogFixture spoilt(bool CatalogFixture::*part) {
    CatalogFixture fixture;
    fixture.*part = true;
    return fixture;
}

// All four rows expect the full outline, so none of these breaks may cost an entry of it. The
// printed line is what shows that the broken part was noticed.
INSTANTIATE_TEST_SUITE_P(
    SavedCatalog, SpoiltSource,
    testing::Values(
        Spoilt{"OutlineLoop", spoilt(&CatalogFixture::outlineLoop), "Outline: a list loops back",
               kOutline},
        Spoilt{"DanglingDestinations", spoilt(&CatalogFixture::danglingDestination),
               "Outline: 2 entries lead to pages that are not written", kOutline},
        Spoilt{"MetadataNotXml", spoilt(&CatalogFixture::brokenMetadata),
               "Metadata: the XMP packet is not well-formed", kOutline},
        Spoilt{"FieldLoop", spoilt(&CatalogFixture::formLoop), "Form: a field tree loops back",
               kOutline}),
    [](const testing::TestParamInfo<Spoilt>& info) { return info.param.name; });

TEST_F(SavedCatalogTest, InsertedPagesBringTheirLinksButNotTheirOutline) {
    open();
    manager.insertDocument(SmartPDFDocument::initWithData(CatalogFixture().bytes()));
    auto saved = save();
    QPDF& pdf = saved->pdf;
    ASSERT_EQ(pdf.getAllPages().size(), 8u);
    EXPECT_EQ(outlineLines(pdf), kOutline);
    EXPECT_EQ(linkTargets(pdf, 0), std::vector<int>{3});
    // The inserted pages follow the four of this document, so the link of the inserted first page,
    // now at 4, must lead to 3 + 4 = 7. A target of 3 would mean that it had been tied to this
    // document's page instead.
    EXPECT_EQ(linkTargets(pdf, 4), std::vector<int>{7});
    EXPECT_TRUE(labels(pdf).empty()) << "inserted pages have no labels of this document";
}

// The environment variable overrides the directory compiled in under the same name; an empty value
// counts as unset.
QString corpusDir() {
    const QByteArray env = qgetenv("QUILLO_CORPUS_DIR");
    return env.isEmpty() ? QString(QUILLO_CORPUS_DIR) : QString::fromLocal8Bit(env);
}

// Every corpus file with an outline keeps all its entries when each page is rebuilt as it is
// and the document saved (what opening, editing and saving does).
TEST(SavedCatalogCorpus, EveryOutlineKeepsItsEntries) {
    const QString dir = corpusDir();
    if (!QDir(dir).exists()) GTEST_SKIP() << "no corpus at " << dir.toStdString();
    SmartPDFOutput::Capture quiet;
    int files = 0;
    QDirIterator it(dir, {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        int before = 0;
        try {
            before = outlineCount(readPdf(bytes)->pdf);
        } catch (std::exception&) {
            continue;  // damaged beyond what qpdf reads: not a file with an outline
        }
        // Files without an outline are skipped before loading and do not add to `files`.
        if (before == 0) continue;
        SmartPDFDocumentManager manager;
        ASSERT_TRUE(manager.load(bytes)) << path.toStdString();
        // Each page gets back the record it already has, so an entry that is missing afterwards
        // was lost by rebuilding or saving and not by a change to the page.
        for (const SmartPDFPageMeta& record : manager.pagesMeta()) manager.update(record, true);
        std::optional<QByteArray> saved = manager.documentData();
        ASSERT_TRUE(saved) << path.toStdString();
        EXPECT_EQ(outlineCount(readPdf(*saved)->pdf), before) << path.toStdString();
        ++files;
    }
    // Asks for a minimum of files actually compared, so that a corpus directory without usable
    // files cannot pass unnoticed.
    EXPECT_GE(files, 5);
}

}  // namespace
