#include "Platform/ImageColor.h"

#include <lcms2.h>

#include <memory>

namespace Platform::ImageColor {

namespace {

struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct TransformDeleter {
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
using Transform = std::unique_ptr<void, TransformDeleter>;

Profile openProfile(const QByteArray& bytes) {
    if (bytes.isEmpty()) return nullptr;
    return Profile(cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size())));
}

// Byte order of RGB32/ARGB32 in memory on this machine.
constexpr cmsUInt32Number kQtRgbLayout =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TYPE_BGRA_8 : TYPE_ARGB_8;

}  // namespace

QImage rgbToSrgb(const QImage& rgb, const QByteArray& profileBytes) {
    Profile in = openProfile(profileBytes);
    if (!in || cmsGetColorSpace(in.get()) != cmsSigRgbData) return rgb;
    Profile out(cmsCreate_sRGBProfile());
    Transform t(cmsCreateTransform(in.get(), kQtRgbLayout, out.get(), kQtRgbLayout,
                                   INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA));
    if (!t) return rgb;
    QImage result = rgb.copy();
    if (result.isNull()) return rgb;
    for (int y = 0; y < result.height(); ++y)
        cmsDoTransform(t.get(), rgb.constScanLine(y), result.scanLine(y),
                       cmsUInt32Number(result.width()));
    result.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return result;
}

QImage cmykToSrgb(const uchar* cmyk, int width, int height, qsizetype bytesPerLine,
                  bool inverted, const QByteArray& profileBytes) {
    QImage result(width, height, QImage::Format_RGB32);
    if (result.isNull()) return result;
    Profile in = openProfile(profileBytes);
    if (in && cmsGetColorSpace(in.get()) == cmsSigCmykData) {
        Profile out(cmsCreate_sRGBProfile());
        const cmsUInt32Number inLayout = inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8;
        Transform t(cmsCreateTransform(in.get(), inLayout, out.get(), kQtRgbLayout,
                                       INTENT_PERCEPTUAL, 0));
        if (t) {
            for (int y = 0; y < height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
                cmsDoTransform(t.get(), cmyk + y * bytesPerLine, line, cmsUInt32Number(width));
                for (int x = 0; x < width; ++x) line[x] |= 0xff000000u;
            }
            return result;
        }
    }
    for (int y = 0; y < height; ++y) {
        const uchar* src = cmyk + y * bytesPerLine;
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x, src += 4) {
            int c = src[0], m = src[1], yy = src[2], k = src[3];
            if (inverted) c = 255 - c, m = 255 - m, yy = 255 - yy, k = 255 - k;
            line[x] = qRgb((255 - c) * (255 - k) / 255, (255 - m) * (255 - k) / 255,
                           (255 - yy) * (255 - k) / 255);
        }
    }
    return result;
}

}  // namespace Platform::ImageColor
