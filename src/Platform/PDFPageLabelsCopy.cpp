/*
 * Writes page labels for a new page order by expanding the source's ranges to one label per page
 * and folding them back. labelOf reads the label of each written page into a Label, and a new
 * /Nums entry starts only where a label does not continue the one before.
 */
#include "Platform/PDFPageLabelsCopy.h"

#include <qpdf/QPDFPageLabelDocumentHelper.hh>

#include <cstdio>
#include <string>

namespace Platform {
namespace {

struct Label {
    std::string style;   // the name of /S, empty for labels without numbers
    std::string prefix;  // /P as its bytes
    long long number = 1;

    // Labels without a style show no number, so theirs need not count up.
    bool follows(const Label& before) const {
        return style == before.style && prefix == before.prefix &&
               (style.empty() || number == before.number + 1);
    }
    QPDFObjectHandle dictionary() const {
        QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
        if (!style.empty()) dict.replaceKey("/S", QPDFObjectHandle::newName(style));
        if (!prefix.empty()) dict.replaceKey("/P", QPDFObjectHandle::newString(prefix));
        // A missing /St means 1.
        if (number != 1) dict.replaceKey("/St", QPDFObjectHandle::newInteger(number));
        return dict;
    }
};

Label labelOf(QPDFObjectHandle dict) {
    Label label;
    if (!dict.isDictionary()) return label;
    if (dict.getKey("/S").isName()) label.style = dict.getKey("/S").getName();
    if (dict.getKey("/P").isString()) label.prefix = dict.getKey("/P").getStringValue();
    QPDFObjectHandle start = dict.getKey("/St");
    if (start.isInteger() && start.getIntValue() >= 1) label.number = start.getIntValue();
    return label;
}

}  // namespace

QPDFObjectHandle copiedPageLabels(QPDF& source, const std::vector<int>& sourceIndexes) {
    QPDFPageLabelDocumentHelper helper(source);
    if (!helper.hasPageLabels() || sourceIndexes.empty()) return QPDFObjectHandle::newNull();
    for (int index : sourceIndexes) {
        if (index < 0) {
            std::printf("Page labels: pages from other documents have none, labels left out\n");
            return QPDFObjectHandle::newNull();
        }
    }
    QPDFObjectHandle nums = QPDFObjectHandle::newArray();
    Label before;
    for (size_t i = 0; i < sourceIndexes.size(); ++i) {
        const Label label = labelOf(helper.getLabelForPage(sourceIndexes[i]));
        // The first page needs an entry even when its label is the default one, which would seem
        // to follow the empty `before`. For source labels i, ii, iii, 1, 2 and indexes 1, 2, 4 the
        // pages are ii, iii, 2: entries go in at 0 and 2, both with /St 2.
        if (i == 0 || !label.follows(before)) {
            nums.appendItem(QPDFObjectHandle::newInteger((long long)i));
            nums.appendItem(label.dictionary());
        }
        before = label;
    }
    QPDFObjectHandle labels = QPDFObjectHandle::newDictionary();
    labels.replaceKey("/Nums", nums);
    return labels;
}

}  // namespace Platform
