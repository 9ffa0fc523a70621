#pragma once

#include "SmartPDF/SmartImageMeta.h"
#include "SmartPDF/SmartPDFSqueezeMode.h"

#include <memory>
#include <optional>

class SmartPDFPage;

// The page rendered at the mode's dpi and squeezed like an image (encodings beyond `limit`
// bytes being of no use, see squeeze(image:mode:limit:)); none (after printing "Error " and
// why) when the page can't be rendered.
std::optional<SmartImageMeta> squeeze(const std::shared_ptr<SmartPDFPage>& page,
                                      const SmartPDFSqueezeModePtr& mode,
                                      std::int64_t limit = SmartImageMeta::noCount);
