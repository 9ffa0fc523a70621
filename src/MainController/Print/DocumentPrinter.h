#pragma once

#include <QString>

#include <functional>

class QPrinter;

namespace Platform {
class PDFDocument;
}

// Prints a PDF document's pages as the engine renders them, at the printer's resolution: each
// page in the middle of the printable area, scaled down when it is larger and never enlarged,
// in its own orientation (no turning to fit the paper). The printer's page range and copies
// are honoured.
class DocumentPrinter {
public:
    // Renders at most this resolution, so that a large page at a fine printer's resolution
    // stays within memory.
    static constexpr double kMaxDpi = 600;

    // Told after each sheet how many of how many are done; answering false stops the print.
    using Progress = std::function<bool(int done, int total)>;

    // False, with the reason, when the printer cannot be started, a page cannot be drawn or
    // the progress stopped it.
    static bool print(const Platform::PDFDocument& document, QPrinter& printer,
                      QString* error = nullptr, const Progress& progress = {});
};
