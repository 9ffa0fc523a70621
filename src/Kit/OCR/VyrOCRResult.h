#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

struct VyrOCRFont {
    QString name;
    double size = 0;  // points
    bool bold = false;
    bool caps = false;  // small capitals
    bool italic = false;
    bool mono = false;
    bool serif = false;
    bool underline = false;

    bool operator==(const VyrOCRFont&) const = default;
};

struct VyrOCRWord {
    QString text;
    QRectF box;         // pixels of the image, from its top left
    double confidence;  // 0 to 100
    double baseline;    // distance of the word's baseline from the top, pixels
    std::optional<VyrOCRFont> font;  // only where the engine reports one
};

// The text found on one image.
struct VyrOCRResult {
    QSize size;  // the image's pixel size
    double dpi = 72;
    std::vector<VyrOCRWord> words;
    std::vector<VyrOCRFont> fonts;  // each reported font once

    // The page as extracted-text JSON: "size", "dpi", one item per word with "box", "text",
    // "cf", "bl" (and "font"), "fonts" when any. Nothing when it cannot be written.
    std::optional<QByteArray> toJSONData() const;
};
