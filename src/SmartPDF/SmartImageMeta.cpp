/*
 * Renders the image, byte count and mode of a squeeze as text; an image without representations
 * shows an empty pair of brackets.
 */
#include "SmartPDF/SmartImageMeta.h"

#include <sstream>

const char* name(SmartImageMetaMode mode) {
    switch (mode) {
    case SmartImageMetaMode::undefined: return "undefined";
    case SmartImageMetaMode::png: return "png";
    case SmartImageMetaMode::jpg: return "jpg";
    case SmartImageMetaMode::jpg2000: return "jpg2000";
    case SmartImageMetaMode::tiff: return "tiff";
    }
    // Reached by a value outside the enumerators, such as a cast integer; a new enumerator needs
    // its own case above.
    return "undefined";
}

std::string SmartImageMeta::description() const {
    std::ostringstream out;
    out << "SmartImageMeta(image: Image(size: " << image.size().width() << " x "
        << image.size().height() << ", representations: [";
    bool first = true;
    for (const auto& rep : image.representations()) {
        out << (first ? "" : ", ") << rep->pixelsWide() << " x " << rep->pixelsHigh() << " px";
        first = false;
    }
    out << "]), count: " << count << ", mode: " << name(mode) << ")";
    return out.str();
}
