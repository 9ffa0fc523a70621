#include "SmartPDF/PageSqueeze.h"

#include "SmartPDF/ImageSqueeze.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/SmartPDFPage.h"
#include "SmartPDF/SmartPDFPageError.h"

std::optional<SmartImageMeta> squeeze(const std::shared_ptr<SmartPDFPage>& page,
                                      const SmartPDFSqueezeModePtr& mode, std::int64_t limit) {
    if (!page || !mode) return std::nullopt;
    // Rendered at the mode's resolution, so the squeeze does not resample it again (unless
    // rounding makes its measured resolution come out a little larger).
    auto rendered = page->rasterize(mode->dpi());
    if (!rendered) {
        SmartPDFOutput::writeLine("Error " + description(rendered.error()));
        return std::nullopt;
    }
    return squeeze(*rendered, mode, limit);
}
