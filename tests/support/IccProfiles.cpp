/*
 * Produces ICC profile bytes for tests. The sRGB and grey profiles are built by lcms2 and go
 * through one helper that serialises the profile and closes its handle, while the CMYK one is read
 * from disk. A failure shows as an empty array.
 */
#include "support/IccProfiles.h"

#include <QFile>

#include <lcms2.h>

namespace fixtures {
namespace {

QByteArray save(cmsHPROFILE profile) {
    QByteArray bytes;
    cmsUInt32Number size = 0;
    // With a null buffer lcms2 only reports the size needed; the second call then fills a buffer
    // of that size.
    if (profile && cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        bytes.resize(qsizetype(size));
        cmsSaveProfileToMem(profile, bytes.data(), &size);
    }
    if (profile) cmsCloseProfile(profile);
    return bytes;
}

}  // namespace

QByteArray srgbProfile() { return save(cmsCreate_sRGBProfile()); }

QByteArray grayProfile() {
    // The sRGB tone curve as a parametric curve of type 4.
    const cmsFloat64Number params[] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, params);
    QByteArray bytes = save(cmsCreateGrayProfile(cmsD50_xyY(), curve));
    // The curve stays the caller's to free, apart from the profile.
    cmsFreeToneCurve(curve);
    return bytes;
}

QByteArray cmykProfile() {
    QFile file("/usr/share/color/icc/ghostscript/default_cmyk.icc");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace fixtures
