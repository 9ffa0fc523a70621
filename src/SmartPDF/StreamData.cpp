/*
 * Extracts the data of a PDF stream, either as plain bytes or as a still encoded JPEG or JPEG 2000
 * file. StreamData::copy() reads the filter chain and lets the last filter choose the route.
 * General filters are undone by qpdf through pipe(), which stops early once enough bytes are kept.
 * For image filters, predecode() removes the filters in front, and fax and JBIG2 data then goes on
 * to MuFilters. Unsupported chains and qpdf errors end as an empty optional.
 */
#include "SmartPDF/StreamData.h"

#include "Platform/MuFilters.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace SmartPDF {
namespace {

// Collects up to `keep` bytes, then stops the decoding by throwing.
class KeptBytes : public Pipeline {
public:
    // Not derived from std::exception, so a handler for that type does not take it for a decoding
    // error.
    struct Full {};

    // `expected`: the size the caller expects, reserved at once (large images would
    // otherwise be copied again and again while they grow).
    KeptBytes(qsizetype keep, qsizetype expected) : Pipeline("kept bytes", nullptr), m_keep(keep) {
        if (expected > 0) m_bytes.reserve(std::min(keep, expected));
    }

    void write(unsigned char const* data, size_t len) override {
        // With keep 10 and 8 bytes held, a write of 5 appends 2 and throws. A stream of exactly 10
        // bytes never throws: m_full means that more data was offered than fits.
        const qsizetype room = m_keep - m_bytes.size();
        if (qsizetype(len) > room) {
            m_bytes.append(reinterpret_cast<const char*>(data), room);
            m_full = true;
            throw Full{};
        }
        m_bytes.append(reinterpret_cast<const char*>(data), qsizetype(len));
    }
    void finish() override {}

    QByteArray m_bytes;
    bool m_full = false;

private:
    qsizetype m_keep;
};

// One step of the chain: the full filter name with its slash, and its parameters, which may be
// null.
struct Filter {
    std::string name;
    QPDFObjectHandle parms;
};

// Expands the abbreviations PDF defines for inline images, so that later comparisons need only the
// full names. Other names pass unchanged.
std::string canonical(const std::string& name) {
    if (name == "/Fl") return "/FlateDecode";
    if (name == "/AHx") return "/ASCIIHexDecode";
    if (name == "/LZW") return "/LZWDecode";
    if (name == "/A85") return "/ASCII85Decode";
    if (name == "/RL") return "/RunLengthDecode";
    if (name == "/CCF") return "/CCITTFaxDecode";
    if (name == "/DCT") return "/DCTDecode";
    return name;
}

// Filters in the order they are applied when decoding. No /Filter gives an empty list, meaning
// unencoded data; nothing is returned when /Filter or an element of it has the wrong type.
// Parameters in an array are paired with the filters by index.
std::optional<std::vector<Filter>> filtersOf(QPDFObjectHandle dict) {
    QPDFObjectHandle filter = dict.getKey("/Filter");
    QPDFObjectHandle parms = dict.getKey("/DecodeParms");
    std::vector<Filter> out;
    if (filter.isName()) {
        out.push_back({canonical(filter.getName()), parms.isArray() ? parms.getArrayItem(0) : parms});
    } else if (filter.isArray()) {
        for (int i = 0; i < filter.getArrayNItems(); ++i) {
            QPDFObjectHandle item = filter.getArrayItem(i);
            if (!item.isName()) return std::nullopt;
            out.push_back({canonical(item.getName()),
                           parms.isArray() ? parms.getArrayItem(i) : QPDFObjectHandle::newNull()});
        }
    } else if (!filter.isNull()) {
        return std::nullopt;
    }
    return out;
}

// The filters left to qpdf. They give back plain bytes, so they may stand anywhere in a chain,
// while an image filter is accepted only at its end.
bool isGeneral(const std::string& name) {
    return name == "/FlateDecode" || name == "/LZWDecode" || name == "/ASCII85Decode" ||
           name == "/ASCIIHexDecode" || name == "/RunLengthDecode";
}

// Applies qpdf's own filters of `stream`, keeping at most `keep` bytes.
std::optional<QByteArray> pipe(QPDFObjectHandle stream, qsizetype keep, bool filtered,
                               qsizetype expected = 0) {
    KeptBytes kept(keep, expected);
    bool attempted = false;
    bool ok = false;
    try {
        // The specialized level covers the general filters and run-length but not lossy ones such
        // as DCT. With the none level the bytes arrive as stored, still under their filters.
        ok = stream.pipeStreamData(&kept, &attempted, 0,
                                   filtered ? qpdf_dl_specialized : qpdf_dl_none, true);
    } catch (const KeptBytes::Full&) {
        ok = true;
        attempted = filtered;
    } catch (const std::exception&) {
        ok = false;
    }
    if (kept.m_full) return kept.m_bytes;  // stopped on purpose, whatever qpdf made of it
    // qpdf can succeed by passing on the stored bytes when it cannot undo the filters. `attempted`
    // reveals that, so encoded bytes are not returned as decoded ones.
    if (!ok || attempted != filtered) return std::nullopt;
    return kept.m_bytes;
}

// The data under all filters but the last: a copy of the stream in a scratch document, so
// that the source document gets no new object.
std::optional<QByteArray> predecode(QPDFObjectHandle stream, const std::vector<Filter>& filters,
                                    qsizetype keep) {
    // Read without a limit, because cut input could not be decoded by the filters that follow.
    std::optional<QByteArray> raw = pipe(stream, std::numeric_limits<qsizetype>::max(), false);
    if (!raw) return std::nullopt;
    // The only filter is the last one, so the stored bytes are already what is wanted.
    if (filters.size() == 1) return raw;
    try {
        QPDF scratch;
        scratch.emptyPDF();
        QPDFObjectHandle names = QPDFObjectHandle::newArray();
        QPDFObjectHandle parms = QPDFObjectHandle::newArray();
        // Stops before the last filter: for [/FlateDecode /DCTDecode] the copy is declared as
        // /FlateDecode only, and decoding it yields the JPEG file.
        for (size_t i = 0; i + 1 < filters.size(); ++i) {
            names.appendItem(QPDFObjectHandle::newName(filters[i].name));
            QPDFObjectHandle p = filters[i].parms;
            // Written out and parsed again, so that the scratch document gets objects of its own
            // instead of handles belonging to the source document.
            parms.appendItem(p.isDictionary() ? QPDFObjectHandle::parse(p.unparseResolved())
                                              : QPDFObjectHandle::newNull());
        }
        QPDFObjectHandle copy = QPDFObjectHandle::newStream(&scratch);
        copy.replaceStreamData(raw->toStdString(), names, parms);
        return pipe(copy, keep, true);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The fallback also applies when the parameters are no dictionary or the entry has another type.
int integerParm(QPDFObjectHandle parms, const char* key, int fallback) {
    QPDFObjectHandle v = parms.isDictionary() ? parms.getKey(key) : QPDFObjectHandle::newNull();
    return v.isInteger() ? v.getIntValueAsInt() : fallback;
}

bool boolParm(QPDFObjectHandle parms, const char* key, bool fallback) {
    QPDFObjectHandle v = parms.isDictionary() ? parms.getKey(key) : QPDFObjectHandle::newNull();
    return v.isBool() ? v.getBoolValue() : fallback;
}

}  // namespace

// `keepBytes` cuts raw results only, as a JPEG or JPEG 2000 file is of use only whole. `maxBytes`
// is the limit handed to the decoding steps for image filters.
std::optional<StreamData> StreamData::copy(QPDFObjectHandle stream, qsizetype keepBytes,
                                           qsizetype maxBytes) {
    try {
        if (!stream.isStream()) return std::nullopt;
        std::optional<std::vector<Filter>> filters = filtersOf(stream.getDict());
        if (!filters) return std::nullopt;
        for (size_t i = 0; i < filters->size(); ++i) {
            // [/ASCII85Decode /DCTDecode] passes; [/DCTDecode /FlateDecode] does not, because an
            // image filter comes before the end.
            if (i + 1 < filters->size() && !isGeneral((*filters)[i].name)) return std::nullopt;
        }
        const std::string last = filters->empty() ? std::string() : filters->back().name;
        if (last.empty() || isGeneral(last)) {
            // The expected size is reserved only when keepBytes is below maxBytes, that is, when
            // the caller named a real size and not just the upper limit.
            std::optional<QByteArray> bytes =
                pipe(stream, keepBytes, !filters->empty(), keepBytes < maxBytes ? keepBytes : 0);
            if (!bytes) return std::nullopt;
            return StreamData{Format::raw, *bytes};
        }
        const bool codec = last == "/DCTDecode" || last == "/JPXDecode";
        if (!codec && last != "/CCITTFaxDecode" && last != "/JBIG2Decode") return std::nullopt;
        std::optional<QByteArray> encoded = predecode(stream, *filters, maxBytes);
        if (!encoded) return std::nullopt;
        if (codec)
            return StreamData{last == "/DCTDecode" ? Format::jpeg : Format::jpeg2000, *encoded};

        QPDFObjectHandle parms = filters->back().parms;
        std::optional<QByteArray> decoded;
        if (last == "/CCITTFaxDecode") {
            // The fallbacks are the defaults PDF defines for this filter, so absent entries mean
            // what the format says.
            Platform::FaxParameters p;
            p.k = integerParm(parms, "/K", 0);
            p.endOfLine = boolParm(parms, "/EndOfLine", false);
            p.encodedByteAlign = boolParm(parms, "/EncodedByteAlign", false);
            p.columns = integerParm(parms, "/Columns", 1728);
            p.rows = integerParm(parms, "/Rows", 0);
            p.endOfBlock = boolParm(parms, "/EndOfBlock", true);
            p.blackIs1 = boolParm(parms, "/BlackIs1", false);
            decoded = Platform::MuFilters::decodeCCITTFax(*encoded, p, maxBytes);
        } else {
            // Stays empty when the stream has no shared segments.
            QByteArray globals;
            QPDFObjectHandle g =
                parms.isDictionary() ? parms.getKey("/JBIG2Globals") : QPDFObjectHandle::newNull();
            if (g.isStream()) {
                // The global segments may only use the general filters (no recursion here).
                std::optional<std::vector<Filter>> gf = filtersOf(g.getDict());
                if (!gf) return std::nullopt;
                for (const Filter& f : *gf)
                    if (!isGeneral(f.name)) return std::nullopt;
                std::optional<QByteArray> bytes = pipe(g, maxBytes, !gf->empty());
                if (!bytes) return std::nullopt;
                globals = *bytes;
            }
            decoded = Platform::MuFilters::decodeJBIG2(*encoded, globals, maxBytes);
        }
        if (!decoded) return std::nullopt;
        // The decoders are given maxBytes, so the cut to the requested size happens here.
        if (decoded->size() > keepBytes) decoded->truncate(keepBytes);
        return StreamData{Format::raw, *decoded};
    } catch (const std::exception&) {
        return std::nullopt;  // qpdf's errors on a damaged document
    }
}

}  // namespace SmartPDF
