/*
 * Compresses an image of one uniform colour to JPEG bytes in memory, with pixel format and
 * subsampling chosen from the component count. A failed compression gives an empty array.
 */
#include "support/JpegFixture.h"

#include <turbojpeg.h>

#include <vector>

namespace fixtures {

QByteArray jpegData(int width, int height, int components, const unsigned char (&samples)[4]) {
    const int format = components == 1 ? TJPF_GRAY : components == 4 ? TJPF_CMYK : TJPF_RGB;
    std::vector<unsigned char> pixels(size_t(width) * height * components);
    // Samples are interleaved without row padding: with 3 components, bytes 0, 3 and 6 take
    // samples[0], bytes 1, 4 and 7 samples[1].
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = samples[i % components];
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    QByteArray jpeg;
    if (tjCompress2(handle, pixels.data(), width, width * components, height, format, &out, &size,
                    components == 1 ? TJSAMP_GRAY : TJSAMP_444, 95, 0) == 0)
        jpeg = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(handle);
    return jpeg;
}

}  // namespace fixtures
