#pragma once

#include <QByteArray>

namespace fixtures {

// ICC profiles made in memory by lcms2, for colour-space fixtures.
QByteArray srgbProfile();
QByteArray grayProfile();  // D50 grey with the sRGB tone curve
// Ghostscript's CMYK profile when installed; empty otherwise (tests skip).
QByteArray cmykProfile();

}  // namespace fixtures
