/*
 * Renders a decoding error as log text: the case name, with the payload in parentheses for the two
 * cases that carry one.
 */
#include "SmartPDF/RawDecodingError.h"

namespace SmartPDF {
namespace {
QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
}  // namespace

QString RawDecodingError::description() const {
    switch (m_case) {
    case Case::noColorSpace: {
        // No filter entry at all reads "nil", while a present but empty list gives
        // "noColorSpace([])".
        if (!m_filters) return QStringLiteral("noColorSpace(nil)");
        QStringList items;
        for (const QString& f : *m_filters) items << quoted(f);
        return QStringLiteral("noColorSpace([%1])").arg(items.join(QStringLiteral(", ")));
    }
    case Case::unkownColorSpace: return QStringLiteral("unkownColorSpace(%1)").arg(quoted(m_name));
    case Case::cannotConstructImage: return QStringLiteral("cannotConstructImage");
    case Case::cannotReadSize: return QStringLiteral("cannotReadSize");
    case Case::cannotReadBitsPerComponent: return QStringLiteral("cannotReadBitsPerComponent");
    case Case::corruptColorSpace: return QStringLiteral("corruptColorSpace");
    case Case::noLookupTable: return QStringLiteral("noLookupTable");
    }
    // Every enumerator returns above. Without a default label, the compiler can warn about a case
    // added later.
    return {};
}

}  // namespace SmartPDF
