// Image file data as an added image is read: the image, its squeeze and the page made of it.
#include "FuzzTargets.h"
#include "Platform/Image.h"
#include "SmartPDF/ImageSqueeze.h"
#include "SmartPDF/SmartPDFPage.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"

namespace fuzz {

void readImage(const QByteArray& data) {
    const std::optional<Platform::Image> image = Platform::Image::fromData(data);
    if (!image) return;
    // One of the three presets (72, 144 and 300 dpi), the same one for the same input.
    static const SmartPDFSqueezeModeList modes = defaultSqueezeModes();
    (void)squeeze(*image, modes[size_t(data.size()) % modes.size()]);
    if (const std::shared_ptr<SmartPDFPage> page = SmartPDFPage::initWithImage(*image))
        (void)page->rasterize(36);
}

}  // namespace fuzz
