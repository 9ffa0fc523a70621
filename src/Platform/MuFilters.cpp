#include "Platform/MuFilters.h"

#include "Platform/MuContext.h"

#include <mupdf/fitz.h>

#include <cstdio>
#include <cstring>

namespace Platform {
namespace {

// Every fz_try stays in these plain functions: no object with a destructor lives across one.

// Reads `stm` to its end into a new buffer, failing once the output passes `maxBytes`.
// Drops `stm` and the stream it reads from (filters keep their own reference to it).
// On failure, null.
fz_buffer* readLimited(fz_context* ctx, fz_stream* stm, fz_stream* source, size_t maxBytes) {
    fz_buffer* volatile out = nullptr;
    fz_var(out);
    fz_try(ctx) {
        out = fz_new_buffer(ctx, 64 << 10);
        unsigned char chunk[16 << 10];
        for (;;) {
            size_t n = fz_read(ctx, stm, chunk, sizeof chunk);
            if (n == 0) break;
            if (fz_buffer_storage(ctx, out, nullptr) + n > maxBytes)
                fz_throw(ctx, FZ_ERROR_GENERIC, "decoded data passes the size limit");
            fz_append_data(ctx, out, chunk, n);
        }
    }
    fz_always(ctx) {
        fz_drop_stream(ctx, stm);
        fz_drop_stream(ctx, source);
    }
    fz_catch(ctx) {
        fz_drop_buffer(ctx, out);
        std::printf("Cannot decode image data: %s\n", fz_caught_message(ctx));
        return nullptr;
    }
    return out;
}

fz_buffer* faxDecode(fz_context* ctx, const unsigned char* data, size_t size,
                     const FaxParameters* p, size_t maxBytes) {
    fz_stream* volatile source = nullptr;
    fz_stream* volatile stm = nullptr;
    fz_var(source);
    fz_var(stm);
    fz_try(ctx) {
        source = fz_open_memory(ctx, data, size);
        stm = fz_open_faxd(ctx, source, p->k, p->endOfLine, p->encodedByteAlign, p->columns,
                           p->rows, p->endOfBlock, p->blackIs1);
    }
    fz_catch(ctx) {
        fz_drop_stream(ctx, source);
        std::printf("Cannot decode image data: %s\n", fz_caught_message(ctx));
        return nullptr;
    }
    return readLimited(ctx, stm, source, maxBytes);
}

fz_buffer* jbig2Decode(fz_context* ctx, const unsigned char* data, size_t size,
                       const unsigned char* globalData, size_t globalSize, size_t maxBytes) {
    fz_stream* volatile source = nullptr;
    fz_stream* volatile stm = nullptr;
    fz_buffer* volatile globalBuffer = nullptr;
    fz_jbig2_globals* volatile globals = nullptr;
    fz_var(source);
    fz_var(stm);
    fz_var(globalBuffer);
    fz_var(globals);
    fz_try(ctx) {
        if (globalSize > 0) {
            globalBuffer = fz_new_buffer_from_copied_data(ctx, globalData, globalSize);
            globals = fz_load_jbig2_globals(ctx, globalBuffer);
        }
        source = fz_open_memory(ctx, data, size);
        // The decoder keeps its own references to the globals and the source.
        stm = fz_open_jbig2d(ctx, source, globals, 1);
    }
    fz_always(ctx) {
        fz_drop_jbig2_globals(ctx, globals);
        fz_drop_buffer(ctx, globalBuffer);
    }
    fz_catch(ctx) {
        fz_drop_stream(ctx, source);
        std::printf("Cannot decode image data: %s\n", fz_caught_message(ctx));
        return nullptr;
    }
    return readLimited(ctx, stm, source, maxBytes);
}

fz_buffer* g4Encode(fz_context* ctx, const unsigned char* data, int columns, int rows) {
    fz_buffer* volatile out = nullptr;
    fz_var(out);
    fz_try(ctx) { out = fz_compress_ccitt_fax_g4(ctx, data, columns, rows); }
    fz_catch(ctx) {
        std::printf("Cannot encode fax data: %s\n", fz_caught_message(ctx));
        return nullptr;
    }
    return out;
}

// The buffer's bytes as a QByteArray; drops the buffer.
std::optional<QByteArray> takeBuffer(fz_context* ctx, fz_buffer* buffer) {
    if (!buffer) return std::nullopt;
    unsigned char* bytes = nullptr;
    size_t size = fz_buffer_storage(ctx, buffer, &bytes);
    QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(size));
    fz_drop_buffer(ctx, buffer);
    return out;
}

const unsigned char* bytesOf(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

quint32 be32(const unsigned char* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

// Whether every bitmap the segments of an embedded JBIG2 stream declare (the page, and each
// region) fits `maxBytes`: the decoder allocates them before it reads their data.
bool jbig2SizesFit(const QByteArray& data, qint64 maxBytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const qint64 size = data.size();
    auto fits = [&](quint32 w, quint32 h) { return (qint64(w) + 7) / 8 * h <= maxBytes; };
    qint64 i = 0;
    while (i + 11 <= size) {
        const quint32 number = be32(p + i);
        const int flags = p[i + 4];
        const int type = flags & 0x3f;
        i += 5;
        // Referred-to segments: a short form of up to 4, or a long form with a count.
        qint64 referred = p[i] >> 5;
        if (referred == 7) {
            if (i + 4 > size) return true;
            referred = be32(p + i) & 0x1fffffff;
            i += 4 + (referred + 8) / 8;
        } else {
            i += 1;
        }
        const int refSize = number <= 256 ? 1 : number <= 65536 ? 2 : 4;
        i += referred * refSize + ((flags & 0x40) ? 4 : 1);
        if (i + 4 > size) return true;
        const quint32 length = be32(p + i);
        i += 4;
        const bool region = type == 6 || type == 7 || type == 22 || type == 23 || type == 36 ||
                            type == 38 || type == 39 || type == 40 || type == 42 || type == 43;
        if ((type == 48 || region) && i + 8 <= size) {
            const quint32 w = be32(p + i), h = be32(p + i + 4);
            // A striped page of unknown height grows with its stripes, each one checked.
            if (!(type == 48 && h == 0xffffffffu) && !fits(w, h)) return false;
        }
        if (length == 0xffffffffu) return true;  // unknown length: the rest is region data
        i += length;
    }
    return true;
}

}  // namespace

std::optional<QByteArray> MuFilters::decodeCCITTFax(const QByteArray& data,
                                                    const FaxParameters& parameters,
                                                    qsizetype maxBytes) {
    fz_context* ctx = muContext();
    if (!ctx || data.isEmpty() || maxBytes <= 0) return std::nullopt;
    // MuPDF allocates line buffers of the column count; refuse absurd widths early.
    if (parameters.columns <= 0 || parameters.rows < 0 ||
        (qint64(parameters.columns) + 7) / 8 > maxBytes ||
        (qint64(parameters.columns) + 7) / 8 * parameters.rows > maxBytes)
        return std::nullopt;
    FaxParameters p = parameters;
    return takeBuffer(ctx, faxDecode(ctx, bytesOf(data), size_t(data.size()), &p,
                                     size_t(maxBytes)));
}

std::optional<QByteArray> MuFilters::decodeJBIG2(const QByteArray& data,
                                                 const QByteArray& globals, qsizetype maxBytes) {
    fz_context* ctx = muContext();
    if (!ctx || data.isEmpty() || maxBytes <= 0) return std::nullopt;
    if (!jbig2SizesFit(data, maxBytes) || !jbig2SizesFit(globals, maxBytes)) return std::nullopt;
    return takeBuffer(ctx, jbig2Decode(ctx, bytesOf(data), size_t(data.size()), bytesOf(globals),
                                       size_t(globals.size()), size_t(maxBytes)));
}

QByteArray MuFilters::encodeCCITTFaxG4(const QByteArray& rows, int columns, int rowCount) {
    fz_context* ctx = muContext();
    if (!ctx || columns <= 0 || rowCount <= 0 ||
        rows.size() < qint64(columns + 7) / 8 * rowCount)
        return {};
    return takeBuffer(ctx, g4Encode(ctx, bytesOf(rows), columns, rowCount)).value_or(QByteArray());
}

}  // namespace Platform
