// JSON as the engine reads it: extracted text (a recognised page, the export root) and the
// stored list of compression modes.
#include <QImage>

#include "FuzzTargets.h"
#include "Platform/Image.h"
#include "SmartPDF/ImageSqueeze.h"
#include "SmartPDF/SmartFoundDocument.h"
#include "SmartPDF/SmartFoundPage.h"
#include "SmartPDF/SmartPDFPage.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"

namespace fuzz {

namespace {

// What is read back from a record's own JSON is written the same way again.
template <class Record>
void requireStableJson(const Record& record) {
    const std::optional<QByteArray> written = record.jsonData(false);
    // Only non-finite numbers fail to encode, and JSON text has none.
    require(written.has_value(), "a decoded record does not encode");
    const std::optional<Record> again = Record::fromJsonData(*written);
    require(again.has_value(), "a record's own JSON does not decode");
    require(again->jsonData(false) == written, "a record's JSON changes when read back");
    require(record.jsonData(true).has_value(), "a decoded record does not encode pretty");
}

Platform::Image smallImage() {
    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    for (int x = 0; x < 40; ++x) pixels.setPixel(x, x * 3 / 4, qRgb(200, 30, 60));
    return Platform::Image(pixels, QSizeF(40, 30));
}

}  // namespace

void readJson(const QByteArray& data) {
    if (const std::optional<SmartFoundPage> found = SmartFoundPage::fromJsonData(data)) {
        requireStableJson(*found);
        // Drawn as the text layer of a page, as a recognised page is: on screen and written.
        static const Platform::Image image = smallImage();
        if (const std::shared_ptr<SmartPDFPage> page = SmartPDFPage::initWithImage(image)) {
            SmartPDFPage::setDebugSettingReader(
                [visible = data.size() % 2 == 1] { return visible; });
            page->setFoundPage(Platform::SharedValue<SmartFoundPage>(*found));
            (void)page->rasterize(36);
            (void)page->dataRepresentation();
        }
    }
    if (const std::optional<SmartFoundDocument> document = SmartFoundDocument::fromJsonData(data))
        requireStableJson(*document);
    if (const std::optional<SmartPDFSqueezeModeList> modes = squeezeModesFromJsonData(data)) {
        const std::optional<SmartPDFSqueezeModeList> again =
            squeezeModesFromJsonData(squeezeModesJsonData(*modes));
        require(again && squeezeModesJsonData(*again) == squeezeModesJsonData(*modes),
                "a mode list's JSON changes when read back");
        static const Platform::Image image = smallImage();
        for (const SmartPDFSqueezeModePtr& mode : *modes) (void)squeeze(image, mode);
    }
}

}  // namespace fuzz
