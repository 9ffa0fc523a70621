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
// A word the engine gave in two parts on one line (see continues()) is one word here.
namespace TesseractWords {

std::vector<VyrOCRWord> collect(tesseract::TessBaseAPI& api, double scaleX, double scaleY,
                                const QRect& within = QRect());

// Whether `next`, the word after `previous` on one line, is the rest of it: it starts inside
// the word and ends beyond it, their boxes covering the same stretch of the line (at least half
// the narrower one's width, and half the lower one's height), where two words would stand
// apart. The engine splits some words so at an apostrophe ("you’" and "ll" over the same ink),
// and a reader of the page would find neither.
bool continues(const QRectF& previous, const QRectF& next);

// Joins `rest` to the end of `word`: one text, the union of the boxes, the lower confidence;
// the first part's baseline and font stay.
void join(VyrOCRWord& word, const VyrOCRWord& rest);

// Adds the fonts of the words that `fonts` does not hold yet, in their order.
void addFonts(const std::vector<VyrOCRWord>& words, std::vector<VyrOCRFont>& fonts);

}  // namespace TesseractWords
