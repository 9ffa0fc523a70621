// quillo-bench squeeze [--mode strong|medium|low] FILE...: decodes image files and squeezes
// each with a preset, one line a file (pixels, points, dpi, PNG/JPEG choice, bytes, time).
#include "BenchCommand.h"

#include "Platform/Image.h"
#include "SmartPDF/ImageResample.h"
#include "SmartPDF/ImageSqueeze.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

int run(const std::vector<std::string>& input) {
    std::vector<std::string> args = input;
    const std::string id = bench::takeOption(args, "--mode", "medium");
    SmartPDFSqueezeModePtr mode;
    for (const auto& m : defaultSqueezeModes())
        if (m->id().toStdString() == id) mode = m;
    if (!mode || args.empty()) {
        std::fprintf(stderr, "usage: quillo-bench squeeze [--mode strong|medium|low] FILE...\n");
        return 2;
    }
    // The squeeze's own lines go to the standard error stream; the table to the output.
    std::fflush(stdout);
    const int table = dup(1);
    dup2(2, 1);
    FILE* out = fdopen(table, "w");
    int failures = 0;
    for (const std::string& path : args) {
        const auto start = std::chrono::steady_clock::now();
        auto image = Platform::Image::fromFile(QString::fromStdString(path));
        if (!image) {
            std::fprintf(out, "%s\tno image\n", path.c_str());
            ++failures;
            continue;
        }
        const double dpi = resolution(*image);
        const SmartImageMeta result = squeeze(*image, mode);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const auto& rep = *image->representations().front();
        std::fprintf(out, "%s\t%d x %d px\t%.1f x %.1f pt\t%.0f dpi\t%s\t%lld bytes\t%.0f ms\n",
                     path.c_str(), rep.pixelsWide(), rep.pixelsHigh(), image->size().width(),
                     image->size().height(), dpi, name(result.mode),
                     result.count == SmartImageMeta::noCount ? -1LL : (long long)result.count, ms);
    }
    std::fclose(out);
    return failures ? 1 : 0;
}

const bench::BenchCommand command("squeeze-images", "[--mode strong|medium|low] FILE...", run);

}  // namespace
