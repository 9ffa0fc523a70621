/*
 * Compresses rows of 8-bit pixels to a JPEG in memory with libjpeg. The order of calls matters:
 * error handlers and the setjmp point come first, then the destination, the input format, the
 * defaults and the settings that override them, and last the rows. A fatal library error jumps
 * back to the setjmp point and makes the function return false.
 */
#include "Platform/JpegCompress.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace Platform {
namespace {

// base must stay the first member: onError gets a pointer to it and casts that to the whole struct
// to reach jump.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires that this handler doesn't return; its default one ends the process.
void onError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void onMessage(j_common_ptr) {}  // warnings are not worth a line

}  // namespace

// Plain C structures only: libjpeg reports errors by longjmp.
bool compressJpeg(const unsigned char* pixels, int width, int height, int stride, bool grey,
                  int quality, int dpi, unsigned char** out, unsigned long* size) {
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = onMessage;
    *out = nullptr;
    *size = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(*out);
        *out = nullptr;
        return false;
    }
    jpeg_create_compress(&cinfo);
    // With a null pointer and a size of 0 the library allocates the buffer itself and grows it as
    // needed.
    jpeg_mem_dest(&cinfo, out, size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = grey ? 1 : 4;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    // Derives the JPEG's colour space and sampling from in_color_space, so that must be set
    // before, and changes to the defaults after.
    jpeg_set_defaults(&cinfo);
    // TRUE keeps the quantisation values within the 255 that baseline JPEG allows.
    jpeg_set_quality(&cinfo, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
    cinfo.optimize_coding = TRUE;
    if (dpi >= 1 && dpi <= 65535) {
        cinfo.density_unit = 1;
        cinfo.X_density = cinfo.Y_density = UINT16(dpi);
    }
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline. The offset is computed in size_t because row
    // 60000 at a stride of 160000 lies beyond 32 bits.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + size_t(cinfo.next_scanline) * size_t(stride));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace Platform
