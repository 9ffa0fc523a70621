/*
 * Gives each read error a printable text, its case name, with the page number added only for
 * couldNotOpenPage.
 */
#include "SmartPDF/PDFReadError.h"

namespace SmartPDF {

QString PDFReadError::description() const {
    switch (m_case) {
    case Case::couldNotOpenPage: return QStringLiteral("couldNotOpenPage(%1)").arg(m_page);
    case Case::couldNotGetPageReference: return QStringLiteral("couldNotGetPageReference");
    case Case::couldNotOpenPageDictionary: return QStringLiteral("couldNotOpenPageDictionary");
    case Case::couldNotReadResources: return QStringLiteral("couldNotReadResources");
    case Case::cannotCopyData: return QStringLiteral("cannotCopyData");
    }
    // Reached only if m_case holds a value outside the enumerators.
    return {};
}

}  // namespace SmartPDF
