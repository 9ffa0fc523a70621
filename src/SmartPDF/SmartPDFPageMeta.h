#pragma once

#include "Platform/Image.h"
#include "Platform/SharedValue.h"
#include "SmartPDF/SmartFoundPage.h"
#include "SmartPDF/SmartPDFSqueezeMode.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class SmartPDFPage;

// The record of one page of a managed document: where the page came from (an original PDF
// page or image) and what was done to it since (compression mode, extra rotation, recognised
// text). A plain value: copies share the page, images, recognised text and mode they hold, so
// copying a record costs its fields, not its words or pixels; images and text are never
// changed in place, only replaced (SharedValue). The page shown and saved is always rebuilt
// from the record, so `id` is the one stable handle of a page across rebuilds, moves and undo.
struct SmartPDFPageMeta {
private:
    QString m_id;

public:
    // Not yet prepared: prepare() takes the original page's facts once.
    bool fresh = true;
    std::shared_ptr<SmartPDFPage> originalPage;
    bool originalPageHasText = false;
    int originalPageRotation = 0;  // degrees, as the original page had when prepared
    // The image the page was made from; wins over `originalPage` when both are present.
    Platform::SharedValue<Platform::Image> originalImage;
    Platform::SharedValue<SmartFoundPage> foundPage;
    SmartPDFSqueezeModePtr squeeze;  // none: built without compression
    int rotation = 0;      // degrees on top of the page's own; steps of 90, never reduced
    int textRotation = 0;  // degrees of the text layer relative to the content
    Platform::SharedValue<Platform::Image> thumbnailImage;

    // A new record with a new id.
    SmartPDFPageMeta();

    const QString& id() const { return m_id; }

    // Once per record: whether the original page carries text of its own, and its rotation.
    void prepare();
    void updateTextRotation() { textRotation = originalPageRotation + rotation; }

    // The image text recognition reads: the original image, or the original page rendered into
    // a square of ocrImageSide() pixels, turned by `rotation`; none without an original.
    std::optional<Platform::Image> imageForOCR() const;
    // The larger of the media box's sides and 1024, in pixels at 300 dpi.
    static double ocrImageSide(const QRectF& mediaBox);

    // True when the page's text holds anything besides white space and line ends.
    static bool hasVisibleText(const QString& text);
};
