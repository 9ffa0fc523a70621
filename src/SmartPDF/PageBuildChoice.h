#pragma once

#include <cstdint>
#include <optional>

// What a PDF page's record is rebuilt as: a copy of the original page, or an image of it.
enum class PageBuildChoice { clone, imagePage };

// The facts the choice is made from.
struct PageBuildFacts {
    bool hasSqueeze = false;                // the record names a compression mode
    std::optional<std::int64_t> squeezed;   // byte count of the squeezed rendering; none: failed
    bool textTwice = false;                 // recognised text exists and the page has its own
    std::optional<std::int64_t> pageBytes;  // size of the page as a one-page PDF; none: no data
};

// Keeps the copy when it is strictly smaller than the image (or nothing was squeezed), and
// always takes the image when the copy would carry its text twice.
PageBuildChoice choosePageBuild(const PageBuildFacts& facts);
