/*
 * Turns a page error into its enumerator's name for printing.
 */
#include "SmartPDF/SmartPDFPageError.h"

QString description(SmartPDFPageError error) {
    switch (error) {
    case SmartPDFPageError::cannotCreateBitmap: return "cannotCreateBitmap";
    case SmartPDFPageError::cannotGetPageAndContext: return "cannotGetPageAndContext";
    case SmartPDFPageError::couldNotOpenPageDictionary: return "couldNotOpenPageDictionary";
    case SmartPDFPageError::couldNotReadResources: return "couldNotReadResources";
    case SmartPDFPageError::cannotCopyData: return "cannotCopyData";
    }
    // Reached only by a value outside the enumerators, as the switch handles each of them.
    return "unknown";
}
