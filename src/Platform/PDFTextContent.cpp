/*
 * Reduces a page's drawing to invisible text, so that a page shown as an image can still have its
 * words found and copied. textOfPage feeds the page's content to a TextFilter, which gathers
 * operands, copies text operators with the resources they name and drops the rest. Forms the
 * content draws, then annotation appearances, go through nested filters that share one map of
 * finished forms. The result is wrapped as a form in the target document. Objects of the source
 * document are read throughout, so its lock must be held.
 */
#include "Platform/PDFTextContent.h"

#include "Platform/PDFNumbers.h"
#include "Platform/PDFObjectCopy.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <QRectF>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace Platform {
namespace {

// The page is at depth 0 and its forms at 1, so a Do met at depth 8 is dropped. This bounds long
// chains of different forms, which the map in textForm doesn't stop.
constexpr int kMaxFormDepth = 8;

// Operators that place or show text, or that the text's place depends on.
const std::set<std::string>& textOperators() {
    // Paths, colours, clipping and inline images are not listed and so vanish. Do and Tr are
    // missing because handleObject deals with them before it looks here.
    static const std::set<std::string> kept = {
        "q", "Q", "cm", "BT", "ET", "Tc", "Tw", "Tz", "TL", "Tf", "Ts", "Td", "TD", "Tm",
        "T*", "Tj", "TJ", "'", "\"", "BMC", "BDC", "EMC"};
    return kept;
}

// Choosing a font or moving the text position is not enough to count as text; one of these four
// must occur.
bool shows(const std::string& op) {
    return op == "Tj" || op == "TJ" || op == "'" || op == "\"";
}

QPDFObjectHandle number(double v) { return QPDFObjectHandle::newReal(v, 6, true); }

// Collects the kept operators of one content stream (or of the streams of a page).
class TextFilter : public QPDFObjectHandle::ParserCallbacks {
public:
    TextFilter(QPDF& out, QPDFObjectHandle resources, int depth,
               std::map<QPDFObjGen, QPDFObjectHandle>& forms)
        : m_out(out), m_resources(resources), m_depth(depth), m_forms(forms) {}

    void handleObject(QPDFObjectHandle object) override {
        if (!object.isOperator()) {
            m_operands.push_back(object);
            return;
        }
        const std::string op = object.getOperatorValue();
        if (op == "Do") {
            drawForm();
        } else if (op == "Tr") {
            // The operand is not written: "0 Tr" and "7 Tr" both come out as "3 Tr".
            m_content += "3 Tr\n";  // whatever the mode was: invisible
        } else if (textOperators().count(op)) {
            // "/Span /MC0 BDC" points into the resources, so that entry must come along; "/Span <<
            // /MCID 0 >> BDC" carries its properties itself.
            if (op == "BDC" && m_operands.size() == 2 && m_operands[1].isName())
                keepResource("/Properties", m_operands[1].getName());
            for (QPDFObjectHandle& operand : m_operands) m_content += operand.unparse() + " ";
            m_content += op + "\n";
            if (op == "Tf" && !m_operands.empty() && m_operands[0].isName())
                keepResource("/Font", m_operands[0].getName());
            m_showsText = m_showsText || shows(op);
        }
        // Cleared for dropped operators too, or the three numbers of "1 0 0 rg" would end up in
        // front of the next text operator.
        m_operands.clear();
    }
    void handleEOF() override {}

    // The text of an annotation's appearance, where the appearance shows it on the page.
    void drawAppearance(QPDFObjectHandle annotation, int index) {
        if (!annotation.isDictionary()) return;
        QPDFObjectHandle flags = annotation.getKey("/F");
        if (flags.isInteger() && (flags.getIntValue() & (2 | 32))) return;  // hidden, no view
        QPDFObjectHandle ap = annotation.getKey("/AP");
        QPDFObjectHandle normal = ap.isDictionary() ? ap.getKey("/N") : ap;
        // /N is either the appearance itself or a dictionary of states, as for a check box: with
        // /AS /On the stream under /On is used, and without /AS there is nothing to show.
        if (normal.isDictionary() && !normal.isStream()) {
            QPDFObjectHandle state = annotation.getKey("/AS");
            normal = state.isName() ? normal.getKey(state.getName()) : QPDFObjectHandle::newNull();
        }
        if (!normal.isStream()) return;
        const std::vector<double> rect = pdfNumbers(annotation.getKey("/Rect"));
        const std::vector<double> box = pdfNumbers(normal.getDict().getKey("/BBox"));
        if (rect.size() != 4 || box.size() != 4) return;
        const std::vector<double> m = pdfNumbers(normal.getDict().getKey("/Matrix"));
        const QTransform matrix = m.size() == 6 ? QTransform(m[0], m[1], m[2], m[3], m[4], m[5])
                                                : QTransform();
        // The appearance's box, through its matrix, fitted into the rectangle.
        const QRectF shown = matrix.mapRect(QRectF(QPointF(box[0], box[1]), QPointF(box[2], box[3])).normalized());
        const QRectF into = QRectF(QPointF(rect[0], rect[1]), QPointF(rect[2], rect[3])).normalized();
        // Both sizes are divisors below.
        if (shown.width() <= 0 || shown.height() <= 0) return;
        // A box of 0 to 100 by 0 to 20 shown in /Rect [200 700 300 740] gives sx = 1 and sy = 2,
        // written as "q 1 0 0 2 200 700 cm". After normalized(), top() is the smaller y, which in
        // PDF space is the lower edge.
        const double sx = into.width() / shown.width(), sy = into.height() / shown.height();
        // The made form keeps its /Matrix, which Do applies before the cm written below, so that
        // cm holds only the fitting.
        QPDFObjectHandle made = textForm(normal);
        if (made.isNull()) return;
        const std::string name = "/QuilloAnnotation" + std::to_string(index);
        if (!m_kept.hasKey("/XObject")) m_kept.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
        m_kept.getKey("/XObject").replaceKey(name, made);
        m_content += "q " + number(sx).unparse() + " 0 0 " + number(sy).unparse() + " " +
                     number(into.left() - shown.left() * sx).unparse() + " " +
                     number(into.top() - shown.top() * sy).unparse() + " cm " + name + " Do Q\n";
        m_showsText = true;
    }

    const std::string& content() const { return m_content; }
    bool showsText() const { return m_showsText; }
    QPDFObjectHandle keptResources() const { return m_kept; }

private:
    // Copies one entry of the foreign resources under its old name, so that the operators naming
    // it can stay unchanged. An entry the resources lack is left out without an error.
    void keepResource(const std::string& category, const std::string& name) {
        QPDFObjectHandle from = m_resources.isDictionary() ? m_resources.getKey(category)
                                                           : QPDFObjectHandle::newNull();
        QPDFObjectHandle value = from.isDictionary() ? from.getKey(name) : from;
        if (value.isNull()) return;
        if (!m_kept.hasKey(category)) m_kept.replaceKey(category, QPDFObjectHandle::newDictionary());
        QPDFObjectHandle into = m_kept.getKey(category);
        if (into.hasKey(name)) return;
        // Fonts go in as objects of their own, as files mostly have them: MuPDF 1.21 can write
        // out of bounds when it compares direct font dictionaries of forms in its store.
        QPDFObjectHandle copy = copyForeign(m_out, value);
        into.replaceKey(name, copy.isIndirect() ? copy : m_out.makeIndirectObject(copy));
    }
    void drawForm() {
        if (m_operands.size() != 1 || !m_operands[0].isName() || m_depth >= kMaxFormDepth) return;
        const std::string name = m_operands[0].getName();
        QPDFObjectHandle xobjects = m_resources.isDictionary() ? m_resources.getKey("/XObject")
                                                               : QPDFObjectHandle::newNull();
        QPDFObjectHandle form = xobjects.isDictionary() ? xobjects.getKey(name)
                                                        : QPDFObjectHandle::newNull();
        if (!form.isStream() || !form.getDict().getKey("/Subtype").isNameAndEquals("/Form")) return;
        QPDFObjectHandle made = textForm(form);
        if (made.isNull()) return;
        if (!m_kept.hasKey("/XObject")) m_kept.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
        m_kept.getKey("/XObject").replaceKey(name, made);
        m_content += name + " Do\n";
        m_showsText = true;
    }
    // The text of a form the content draws, as a form of its own (once per form).
    QPDFObjectHandle textForm(QPDFObjectHandle form) {
        auto found = m_forms.find(form.getObjGen());
        if (found != m_forms.end()) return found->second;
        // If A draws B and B draws A, the inner lookup of A finds this null, B is made without A,
        // and the recursion ends.
        m_forms.emplace(form.getObjGen(), QPDFObjectHandle::newNull());  // drawn in itself: none
        QPDFObjectHandle dict = form.getDict();
        // A form without resources of its own uses those of what draws it (old files).
        QPDFObjectHandle resources = dict.getKey("/Resources");
        TextFilter inner(m_out, resources.isDictionary() ? resources : m_resources, m_depth + 1,
                         m_forms);
        // Parsing runs to the end before this returns, so inner is complete below. An exception
        // passes through textOfPage to writeLocked, which goes on without this page's text.
        QPDFObjectHandle::parseContentStream(form, &inner);
        QPDFObjectHandle made = QPDFObjectHandle::newNull();
        if (inner.showsText()) {
            made = QPDFObjectHandle::newStream(&m_out, inner.content());
            QPDFObjectHandle madeDict = made.getDict();
            madeDict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
            madeDict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
            // Do applies the matrix and clips to the box, so both are needed for the text to land
            // where the original put it.
            for (const char* key : {"/BBox", "/Matrix"})
                if (dict.hasKey(key)) madeDict.replaceKey(key, copyForeign(m_out, dict.getKey(key)));
            madeDict.replaceKey("/Resources", inner.keptResources());
        }
        m_forms[form.getObjGen()] = made;
        return made;
    }

    QPDF& m_out;
    QPDFObjectHandle m_resources;
    int m_depth;
    // Owned by textOfPage and shared by the nested filters.
    std::map<QPDFObjGen, QPDFObjectHandle>& m_forms;
    std::vector<QPDFObjectHandle> m_operands;
    std::string m_content;
    bool m_showsText = false;
    QPDFObjectHandle m_kept = QPDFObjectHandle::newDictionary();
};

}  // namespace

QPDFObjectHandle textOfPage(QPDF& out, QPDFObjectHandle foreignPage, const QTransform& matrix,
                            const std::function<bool(QPDFObjectHandle)>& drawnInImage) {
    if (!foreignPage.isDictionary()) return QPDFObjectHandle::newNull();
    // One map per call: the keys are object ids, which are unique only within one document.
    std::map<QPDFObjGen, QPDFObjectHandle> forms;
    TextFilter filter(out, foreignPage.getKey("/Resources"), 0, forms);
    QPDFObjectHandle contents = foreignPage.getKey("/Contents");
    if (contents.isStream() || contents.isArray())
        QPDFObjectHandle::parseContentStream(contents, &filter);
    QPDFObjectHandle annots = foreignPage.getKey("/Annots");
    if (annots.isArray()) {
        int index = 0;
        for (QPDFObjectHandle annot : annots.aitems())
            if (drawnInImage(annot)) filter.drawAppearance(annot, index++);
    }
    if (!filter.showsText()) return QPDFObjectHandle::newNull();
    // Text starts out in fill mode, so the mode is set before anything else; forms drawn inside
    // inherit it, and later Tr operators are rewritten to the same value.
    QPDFObjectHandle form = QPDFObjectHandle::newStream(&out, "3 Tr\n" + filter.content());
    QPDFObjectHandle dict = form.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    QPDFObjectHandle media = foreignPage.getKey("/MediaBox");
    dict.replaceKey("/BBox", media.isArray() ? copyForeign(out, media)
                                             : QPDFObjectHandle::parse("[0 0 612 792]"));
    // QTransform and PDF both multiply row vectors, so the six values go over in order: a shift by
    // (10, 20) gives [1 0 0 1 10 20].
    dict.replaceKey("/Matrix",
                    QPDFObjectHandle::newArray({number(matrix.m11()), number(matrix.m12()),
                                                number(matrix.m21()), number(matrix.m22()),
                                                number(matrix.dx()), number(matrix.dy())}));
    dict.replaceKey("/Resources", filter.keptResources());
    return form;
}

}  // namespace Platform
