/*
 * Turns what an engine has recognised into words measured in page pixels. collect walks the
 * engine's words in order, drops those that are blank or centred outside the given rectangle, and
 * scales the rest. When continues finds that a word is the rest of the one before it on the line,
 * join merges the two. addFonts then gathers the distinct fonts of finished words.
 */
#include "Kit/OCR/TesseractWords.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <memory>

namespace TesseractWords {

namespace {

std::optional<VyrOCRFont> fontOf(const tesseract::ResultIterator& it) {
    bool bold = false, italic = false, underlined = false, mono = false, serif = false,
         smallcaps = false;
    int pointSize = 0, fontId = 0;
    const char* name = it.WordFontAttributes(&bold, &italic, &underlined, &mono, &serif, &smallcaps,
                                             &pointSize, &fontId);
    // Without a font name the other attributes are dropped too.
    if (!name) return std::nullopt;
    return VyrOCRFont{QString::fromUtf8(name),
                      double(pointSize),
                      bold,
                      smallcaps,
                      italic,
                      mono,
                      serif,
                      underlined};
}

}  // namespace

std::vector<VyrOCRWord> collect(tesseract::TessBaseAPI& api, double scaleX, double scaleY,
                                const QRect& within) {
    std::vector<VyrOCRWord> words;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it) return words;
    const tesseract::PageIteratorLevel level = tesseract::RIL_WORD;
    bool lineGoesOn = false;  // the last word kept is the one before on the same line
    do {
        if (it->Empty(level)) continue;
        const bool newLine = it->IsAtBeginningOf(tesseract::RIL_TEXTLINE);
        const std::unique_ptr<char[]> text(it->GetUTF8Text(level));
        const QString word = QString::fromUtf8(text.get()).trimmed();
        int left = 0, top = 0, right = 0, bottom = 0;
        // The centre is tested in the pixels read, before scaling, so `within` must be in those as
        // well.
        if (word.isEmpty() || !it->BoundingBox(level, &left, &top, &right, &bottom) ||
            (!within.isNull() && !within.contains((left + right) / 2, (top + bottom) / 2))) {
            // A dropped word breaks the chain: the next one must not be joined to a word that was
            // not its neighbour.
            lineGoesOn = false;
            continue;
        }
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The middle height of the baseline: ends at 100 and 104 give 102, or 68 in the page at a
        // scale of 1.5. Without a baseline the bottom of the box stands in.
        const double baseline =
            it->Baseline(level, &x1, &y1, &x2, &y2) ? (y1 + y2) / 2.0 : double(bottom);
        VyrOCRWord found{
            word,
            QRectF(left / scaleX, top / scaleY, (right - left) / scaleX, (bottom - top) / scaleY),
            double(it->Confidence(level)), baseline / scaleY, fontOf(*it)};
        // lineGoesOn is true only after a word was kept, so back() exists. Its box grows with each
        // join, and a third piece is compared with the whole.
        if (lineGoesOn && !newLine && continues(words.back().box, found.box))
            join(words.back(), found);
        else
            words.push_back(std::move(found));
        lineGoesOn = true;
    } while (it->Next(level));
    return words;
}

bool continues(const QRectF& previous, const QRectF& next) {
    if (!(previous.width() > 0 && previous.height() > 0 && next.width() > 0 && next.height() > 0))
        return false;
    // The rest starts inside the word and ends beyond it, on either side as the line runs. A
    // word inside the one before is not its rest: the engine gives some words a box across
    // their neighbours.
    const bool rightwards = previous.left() < next.left() && next.left() < previous.right() &&
                            previous.right() < next.right();
    const bool leftwards = next.left() < previous.left() && previous.left() < next.right() &&
                           next.right() < previous.right();
    if (!rightwards && !leftwards) return false;
    const double across =
        std::min(previous.right(), next.right()) - std::max(previous.left(), next.left());
    const double down =
        std::min(previous.bottom(), next.bottom()) - std::max(previous.top(), next.top());
    // Two boxes 40 wide, at 0 and 20, share 20 and may join; at 0 and 30 they share 10 and stay
    // apart. The heights must pass the same test.
    return across >= 0.5 * std::min(previous.width(), next.width()) &&
           down >= 0.5 * std::min(previous.height(), next.height());
}

// The baseline and font stay those of the first part; the confidence is that of the weaker one.
void join(VyrOCRWord& word, const VyrOCRWord& rest) {
    word.text += rest.text;
    word.box = word.box.united(rest.box);
    word.confidence = std::min(word.confidence, rest.confidence);
}

// Fonts already in the list count as seen, so it can be filled over several calls without
// duplicates.
void addFonts(const std::vector<VyrOCRWord>& words, std::vector<VyrOCRFont>& fonts) {
    for (const VyrOCRWord& word : words)
        if (word.font && std::find(fonts.begin(), fonts.end(), *word.font) == fonts.end())
            fonts.push_back(*word.font);
}

}  // namespace TesseractWords
