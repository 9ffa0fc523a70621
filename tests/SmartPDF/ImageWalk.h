/*
 * Runs forEachImage over one page and gathers its error, the images with their names in the order
 * reported, and the printed lines, so a test can check all three together.
 */
#pragma once

#include "SmartPDF/PageImages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

// What a walk over a page reported and printed.
struct Walked {
    std::optional<SmartPDF::PDFReadError> error;
    std::vector<std::pair<QString, SmartPDF::ExtractedImage>> images;
    std::vector<std::string> lines;
};

inline Walked walkPage(QPDFObjectHandle page) {
    Walked w;
    testing::internal::CaptureStdout();
    w.error = SmartPDF::forEachImage(
        page, [&](const SmartPDF::ExtractedImage& image, const QString& name) {
            w.images.emplace_back(name, image);
        });
    // Reading the captured text also ends the capture, which restores stdout.
    std::istringstream out(testing::internal::GetCapturedStdout());
    for (std::string line; std::getline(out, line);) w.lines.push_back(line);
    return w;
}

}  // namespace fixtures
