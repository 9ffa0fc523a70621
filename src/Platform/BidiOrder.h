#pragma once

#include <string>
#include <vector>

namespace Platform {

// PDF text stands in the order of its glyphs on the page, left to right; readers put
// right-to-left runs back into reading order. A small form of the bidirectional algorithm
// serves both ways: runs of right-to-left characters (with the neutrals between them) are
// reversed, and when the text starts right-to-left the order of the runs is reversed too.
// Applied to its own result it gives the input back.
std::vector<size_t> bidiPermutation(const std::u32string& text);
std::u32string visualOrder(const std::u32string& text);

}  // namespace Platform
