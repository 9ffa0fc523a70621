// Moving pages to a drop position, as one undo step.
#include "SmartPDF/SmartPDFDocumentManager.h"

#include "SmartPDF/RunOnMain.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/SmartPDFPage.h"

#include <algorithm>
#include <set>

void SmartPDFDocumentManager::movePages(const std::vector<qint64>& indexes, qint64 target) {
    // Checked and carried out in one main step, so that the indexes still mean the pages
    // they named (its callers are on the main thread already).
    runOnMain([&] { movePagesOnMain(indexes, target); });
}

void SmartPDFDocumentManager::movePagesOnMain(const std::vector<qint64>& indexes, qint64 target) {
    // A repeated index or one that names no page would lose or duplicate pages: such a move
    // is refused as a whole. The thumbnail list never asks for one.
    const qint64 count = pdfDoc()->pageCount();
    if (target < 0 || target > count) {
        SmartPDFOutput::writeLine("Move refused, target out of range: " + QString::number(target));
        return;
    }
    std::set<qint64> seen;
    for (qint64 index : indexes) {
        if (!seen.insert(index).second) {
            SmartPDFOutput::writeLine("Move refused, index given twice: " + QString::number(index));
            return;
        }
        if (!page(index) || !meta(index)) {
            SmartPDFOutput::writeLine("Move refused, no page at index: " + QString::number(index));
            return;
        }
    }

    group([&] {
        std::vector<std::pair<PagePtr, SmartPDFPageMeta>> moved;
        for (qint64 index : indexes) moved.emplace_back(page(index), *meta(index));

        const qint64 before =
            std::count_if(indexes.begin(), indexes.end(), [&](qint64 i) { return i < target; });
        qint64 at = target - before;

        // From the highest down, so that a removal never shifts an index still to remove.
        std::vector<qint64> sorted = indexes;
        std::sort(sorted.begin(), sorted.end());
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) remove(*it);

        for (const auto& [page, record] : moved) insert(page, at++, record);
    });
}
