#pragma once

#include <QRect>
#include <vector>

#include "Kit/OCR/VyrOCRResult.h"

namespace tesseract {
class TessBaseAPI;
}

// The words an engine found in its last recognition, with their boxes and baselines divided by
// the scale the image was read at (pixels read per pixel of the page image, across and down).
// With `within` set, only the words whose centre lies inside it (in the pixels read).
namespace TesseractWords {

std::vector<VyrOCRWord> collect(tesseract::TessBaseAPI& api, double scaleX, double scaleY,
                                const QRect& within = QRect());

// Adds the fonts of the words that `fonts` does not hold yet, in their order.
void addFonts(const std::vector<VyrOCRWord>& words, std::vector<VyrOCRFont>& fonts);

}  // namespace TesseractWords
