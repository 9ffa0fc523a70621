// quillo-bench huge-image [--dpi N] [--side PIXELS] [FILE.pdf]
//
// Renders page 1 of FILE (without FILE: a page of 8400 x 8400 points showing one bilevel
// Flate image of PIXELS x PIXELS, 35000 by default, at 300 dpi, made here row by row) at the
// squeeze's resolution and squeezes the rendering the way the page builder does for a page
// that must become an image, then prints the time and the process's peak resident size:
// "pixels=<w>x<h> seconds=<s> peak_rss_mb=<n>". One measurement a process: the peak is the
// process's own.
#include "BenchCommand.h"

#include "SmartPDF/ImageSqueeze.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFPage.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QElapsedTimer>
#include <QFile>

#include <sys/resource.h>
#include <zlib.h>

#include <cstdio>
#include <string>

namespace {

long peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;  // kilobytes on Linux
}

// A white bilevel scan with a black frame and a few lines of "text" (bars), deflated as its
// rows are made, so that the fixture itself never holds its full samples.
std::string scanRows(int side) {
    const int stride = (side + 7) / 8;
    std::string row(size_t(stride), '\0');
    z_stream z{};
    deflateInit(&z, 6);
    std::string out;
    char buffer[1 << 16];
    for (int y = 0; y < side; ++y) {
        // DeviceGray 1 bit: 1 is white.
        std::fill(row.begin(), row.end(), char(0xff));
        const bool frame = y < 64 || y >= side - 64;
        const bool bar = (y / 200) % 3 == 1;
        for (int b = 0; b < stride; ++b) {
            if (frame || b < 8 || b >= stride - 8 || (bar && (b / 40) % 2 == 0)) row[size_t(b)] = 0;
        }
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = uInt(row.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, y + 1 == side ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

QByteArray hugeScanPdf(int side) {
    QPDF pdf;
    pdf.emptyPDF();
    const double points = side * 72.0 / 300.0;
    QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf, scanRows(side));
    QPDFObjectHandle dict = QPDFObjectHandle::parse(
        "<< /Type /XObject /Subtype /Image /Width " + std::to_string(side) + " /Height " +
        std::to_string(side) + " /BitsPerComponent 1 /ColorSpace /DeviceGray "
        "/Filter /FlateDecode >>");
    for (const std::string& key : dict.getKeys()) image.getDict().replaceKey(key, dict.getKey(key));
    const std::string p = std::to_string(points);
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 " + p + " " +
                                                    p + "] >>");
    QPDFObjectHandle resources = QPDFObjectHandle::parse("<< /XObject << >> >>");
    resources.getKey("/XObject").replaceKey("/Im0", image);
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(
                                     &pdf, "q " + p + " 0 0 " + p + " 0 0 cm /Im0 Do Q"));
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setStreamDataMode(qpdf_s_preserve);
    writer.write();
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                      qsizetype(buffer->getSize()));
}

int run(std::vector<std::string> args) {
    const int dpi = std::stoi(bench::takeOption(args, "--dpi", "72"));
    const int side = std::stoi(bench::takeOption(args, "--side", "35000"));
    QByteArray data;
    if (args.size() == 1) {
        QFile file(QString::fromStdString(args[0]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", args[0].c_str());
            return 1;
        }
        data = file.readAll();
    } else {
        data = hugeScanPdf(side);
    }
    auto document = SmartPDFDocument::initWithData(data);
    auto page = document ? document->page(0) : nullptr;
    if (!page) {
        std::fprintf(stderr, "no page\n");
        return 1;
    }
    std::fprintf(stderr, "before rendering: peak_rss_mb=%ld\n", peakResidentMegabytes());
    QElapsedTimer timer;
    timer.start();
    auto rendered = page->rasterize(dpi);
    if (!rendered) {
        std::fprintf(stderr, "cannot render the page\n");
        return 1;
    }
    const QSize pixels = rendered->bitmap().size();
    const double renderSeconds = double(timer.nsecsElapsed()) / 1e9;
    const SmartImageMeta squeezed =
        squeeze(*rendered, SmartPDFSqueezeMode::create(dpi, 50, SmartPDFSqueezeColors::colors,
                                                       SmartPDFSqueezeMethod::best, "bench",
                                                       "bench"));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::fflush(stdout);
    std::printf("pixels=%dx%d bytes=%lld render_seconds=%.3f seconds=%.3f peak_rss_mb=%ld\n",
                pixels.width(), pixels.height(), static_cast<long long>(squeezed.count),
                renderSeconds, seconds, peakResidentMegabytes());
    return 0;
}

const bench::BenchCommand command("huge-image", "[--dpi N] [--side PIXELS] [FILE.pdf]", run);

}  // namespace
