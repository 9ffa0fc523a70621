#pragma once

#include <QImage>
#include <QPointer>

class SmartThumbnailList;

// What one row of the thumbnail list shows: the page's picture, the page's index (-1 for a
// row without a page) and the list it belongs to, through which the row's page commands reach
// the document. Made without a picture, it shows the placeholder image "ThumbnailPlaceholder".
class SmartThumbnail {
public:
    // Thumbnails fit the media box into a square of this many points.
    static constexpr int kSide = 296;

    SmartThumbnail(QImage image, int index, SmartThumbnailList* delegate);

    const QImage& image() const { return m_image; }
    int index() const { return m_index; }
    SmartThumbnailList* delegate() const;
    // Whether the image is the placeholder.
    bool isPlaceholder() const { return m_placeholder; }

    // The placeholder, drawn once to fit the thumbnail square at the screen's pixel density.
    // Main thread.
    static QImage placeholderImage();

private:
    QImage m_image;
    int m_index;
    QPointer<SmartThumbnailList> m_delegate;
    bool m_placeholder;
};
