#pragma once

#include "Platform/Image.h"
#include "Platform/PDFPage.h"
#include "Platform/SharedValue.h"
#include "SmartPDF/Result.h"
#include "SmartPDF/SmartFoundPage.h"
#include "SmartPDF/SmartPDFPageError.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class SmartPDFDocument;

// The page class of every engine document. On top of the PDF page it carries the text to
// lay over the page (`foundPage`) and draws it, whenever the page is drawn or written, as an
// invisible text layer turned by `textRotation` (visible in red when "debug" is on).
class SmartPDFPage : public Platform::PDFPage {
public:
    // A page read from a source (documents make their pages through this).
    explicit SmartPDFPage(Platform::PDFPageContent content);
    ~SmartPDFPage() override;
    // A page showing the image over its media box, which is the image's size in points: JPEG
    // bytes embedded as they are, other images Flate-compressed. None when the image has no
    // representation or cannot be embedded.
    static std::shared_ptr<SmartPDFPage> initWithImage(const Platform::Image& image);

    std::optional<QString> id() const;
    void setId(const std::optional<QString>& id);
    bool debug() const { return m_debug.load(); }
    void setDebug(bool debug);
    int textRotation() const;
    void setTextRotation(int degrees);
    // The text to lay over the page: `size` gives the space of the item boxes (origin top
    // left, y downwards), `items` the words or lines.
    std::optional<SmartFoundPage> foundPage() const;
    // Shares the value: giving a record's text to its page copies no words.
    void setFoundPage(const Platform::SharedValue<SmartFoundPage>& foundPage);
    void modifyFoundPage(const std::function<void(std::optional<SmartFoundPage>&)>& change);
    // Text whose words the page's content already holds (an image page carrying its
    // original's own text): the page tells it as its `foundPage` but draws no layer of it,
    // until it is given other text or another text rotation.
    void setFoundPageInContent(const Platform::SharedValue<SmartFoundPage>& foundPage);

    // A new, otherwise empty document holding this page at index 0.
    std::shared_ptr<SmartPDFDocument> oneDocument();
    // A copy made by writing a one-page document and reading it back; this page itself when
    // that fails ("Problems cloning page").
    std::shared_ptr<SmartPDFPage> clone();
    // Another page object over the same page of the same source, with this page's rotation,
    // boxes, text layer and origin: keeping it in a document costs what the page itself does,
    // its resources shared with the other pages of its source. Answers this page itself when
    // its page object is missing from its source.
    std::shared_ptr<SmartPDFPage> copy();
    // A copy whose content holds the text layer this page draws, as a page read back from this
    // page's data would: it has no `foundPage` and a `textRotation` of 0, and its text is its
    // content's and the layer's. Answers this page itself when no copy can be made.
    std::shared_ptr<SmartPDFPage> copyWithLayerInContent();

    // The media box at `dpi` with the page's rotation (quarter turns swap width and height),
    // on white, without antialiasing and without the widgets of form fields that stay fields
    // (an image page made of it shows them as widgets of its own); shown at the box's size in
    // points.
    SmartPDF::Result<Platform::Image, SmartPDFPageError> rasterize(int dpi) const;
    // The width and height in pixels of that rendering (whether it can be made or not).
    QSizeF rasterPixels(int dpi) const;
    // The media box fitted into `size` pixels, an image whose point size is its pixel size;
    // drawn as for a screen of the given pixel ratio (Platform::MainScreen::scale(), which the
    // caller reads: screens are not to be asked from other threads).
    Platform::Image thumbnail(QSize size, double screenScale) const;
    // The images of the page's image objects, in the order the extraction reports them;
    // bitmaps shown at 300 dpi.
    std::vector<Platform::Image> extractImages() const;

    // One item per word of the page's own PDF text, with its box in points (top-left
    // origin); `size` is the media box. An empty item list for a page without text.
    SmartFoundPage foundPageFromText() const;

    // The text layer, drawn over the content whenever the page is drawn or written.
    bool drawsOverContent() const override;
    bool drawingIsContent() const override;
    void drawOverContent(Platform::PDFCanvas& canvas, Platform::PDFDisplayBox box) const override;

    // Where the setting "debug" is read from at every draw; without a reader of its own, the
    // application's settings store (NO when absent).
    static void setDebugSettingReader(std::function<bool()> reader);

private:
    // A text layer drawn as part of the page's content.
    struct ContentLayer {
        Platform::SharedValue<SmartFoundPage> page;
        int textRotation = 0;
    };

    std::shared_ptr<SmartPDFPage> self();
    void drawFoundItems(Platform::PDFCanvas& canvas, const QRectF& bounds,
                        const Platform::SharedValue<SmartFoundPage>& page) const;

    mutable std::mutex m_lock;
    std::optional<QString> m_id;
    int m_textRotation = 0;
    Platform::SharedValue<SmartFoundPage> m_foundPage;  // shared: a draw copies no words
    // A clone's content already holds the layer of the page it was made from; it draws a
    // layer again only once it is given other text or another text rotation.
    bool m_layerInContent = false;
    std::vector<ContentLayer> m_contentLayers;
    std::atomic<bool> m_debug{false};
};
