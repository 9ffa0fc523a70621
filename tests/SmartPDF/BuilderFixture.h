/*
 * Supplies the PDF data, recognised text and squeeze mode that the builder's tests start from. The
 * static helpers only produce values; fillWith() is the one that changes the inherited manager and
 * its undo history.
 */
#pragma once

#include "ManagerFixture.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"
#include "support/PdfBuilder.h"

#include <random>
#include <string>

// Pages for the builder's tests: text pages, and scans whose samples are noise, so that their
// own one-page PDF is far larger than any squeezed image of them.
class BuilderTest : public ManagerTest {
protected:
    static QByteArray scanPdf(int pages = 1, int rotate = 0, double width = 144, double height = 144) {
        fixtures::PdfBuilder builder;
        // A fixed seed gives the same noise on every run. The generator stands outside the loop,
        // so each page gets different samples.
        std::mt19937 random(7);
        for (int p = 0; p < pages; ++p) {
            fixtures::ImageSpec image;
            // 300 × 300 pixels of three bytes are 270,000 bytes, which as noise hardly compress.
            // Over the default 144 points, two inches, that is 150 dpi.
            image.width = image.height = 300;
            image.colorSpace = "/DeviceRGB";
            image.data.resize(size_t(image.width * image.height * 3));
            for (char& c : image.data) c = char(random() & 0xff);
            image.filter = "/FlateDecode";
            builder.addImagePage(image, width, height, rotate);
        }
        return builder.bytes();
    }
    static QByteArray textPdfRotated(const std::string& text, int rotate) {
        fixtures::PdfBuilder builder;
        builder.addTextPage(text, 612, 792, rotate);
        return builder.bytes();
    }
    void fillWith(const QByteArray& pdf) {
        manager.insertDocument(SmartPDFDocument::initWithData(pdf));
        // Comes after the insertion, so that filling the manager is not itself an undo step.
        undo.removeAllActions();
        reset();
    }
    static SmartFoundPage recognised(const QString& text) {
        SmartFoundPage page(SmartFoundSize(QSizeF(612, 792)));
        page.items = std::vector<SmartFoundItem>{SmartFoundItem(text, SmartFoundBox(72, 100, 300, 30))};
        return page;
    }
    static SmartPDFSqueezeModePtr strong() { return squeezeMode(QStringLiteral("strong")); }
};
