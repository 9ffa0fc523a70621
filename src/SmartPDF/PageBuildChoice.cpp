#include "SmartPDF/PageBuildChoice.h"

PageBuildChoice choosePageBuild(const PageBuildFacts& facts) {
    if (!facts.hasSqueeze || !facts.squeezed) return PageBuildChoice::clone;
    if (facts.textTwice) return PageBuildChoice::imagePage;
    if (!facts.pageBytes) return PageBuildChoice::imagePage;
    // Equal sizes take the image. A squeeze that chose no encoding reports the largest count,
    // so the copy wins then.
    return *facts.pageBytes < *facts.squeezed ? PageBuildChoice::clone : PageBuildChoice::imagePage;
}
