#pragma once

#include <QString>

// Failures of page operations; `rasterize(dpi:)` answers the first two, the others belong to
// reading page dictionaries.
enum class SmartPDFPageError {
    cannotCreateBitmap,
    cannotGetPageAndContext,
    couldNotOpenPageDictionary,
    couldNotReadResources,
    cannotCopyData,
};

// The case's name, as the error is printed.
QString description(SmartPDFPageError error);
