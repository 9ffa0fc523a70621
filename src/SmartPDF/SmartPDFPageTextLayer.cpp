// The text layer of SmartPDFPage: the found items drawn over the page content.

#include "SmartPDF/SmartPDFPage.h"

#include "Platform/PDFCanvas.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

#include <QTransform>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace {

// Swapped whole, so that a draw takes the reader without a lock and calls it while others
// draw too.
std::atomic<std::shared_ptr<const std::function<bool()>>> g_debugReader;

bool debugSetting() {
    if (const auto reader = g_debugReader.load()) return (*reader)();
    return Platform::UserDefaults::standard().boolForKey(Platform::SettingsKey::Debug);
}

bool complete(const Platform::SharedValue<SmartFoundPage>& page) {
    return page && page->size && page->size->w && page->size->h && page->items;
}

bool finite(const QRectF& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

}  // namespace

void SmartPDFPage::setDebugSettingReader(std::function<bool()> reader) {
    g_debugReader.store(reader ? std::make_shared<const std::function<bool()>>(std::move(reader))
                               : nullptr);
}

bool SmartPDFPage::drawsOverContent() const {
    bool draws;
    {
        std::lock_guard guard(m_lock);
        draws = !m_contentLayers.empty() || (!m_layerInContent && complete(m_foundPage));
    }
    // A draw while the setting is on shows the layer from then on (drawOverContent). Asked
    // here as well, before a rendering kept from an earlier draw is used again: otherwise a
    // page drawn once before the setting was turned on would keep showing its hidden layer.
    if (draws && !debug() && debugSetting()) const_cast<SmartPDFPage*>(this)->setDebug(true);
    return draws;
}

bool SmartPDFPage::drawingIsContent() const {
    {
        std::lock_guard guard(m_lock);
        if (!m_contentLayers.empty()) return true;
    }
    return origin().text;  // the original's text, which only the page as written holds
}

void SmartPDFPage::drawOverContent(Platform::PDFCanvas& canvas, Platform::PDFDisplayBox box) const {
    std::vector<ContentLayer> layers;
    {
        std::lock_guard guard(m_lock);
        layers = m_contentLayers;
        if (!m_layerInContent && complete(m_foundPage))
            layers.push_back({m_foundPage, m_textRotation});
    }
    if (debugSetting()) const_cast<SmartPDFPage*>(this)->setDebug(true);
    const QRectF bounds = boundsForBox(box);
    for (const ContentLayer& layer : layers) {
        canvas.saveState();
        // Truncating remainder: 450 gives 90, -90 stays -90, 360 and -720 give 0.
        const int r = layer.textRotation % 360;
        if (r != 0 && bounds.width() > 0 && bounds.height() > 0) {
            const QPointF m = bounds.center();
            const bool half = r == 180 || r == -180;
            const double sx = half ? 1.0 : bounds.height() / bounds.width();
            const double sy = half ? 1.0 : bounds.width() / bounds.height();
            QTransform turn;
            turn.rotateRadians(r * std::numbers::pi / 180.0);
            canvas.concat(QTransform::fromTranslate(-m.x(), -m.y()) *
                          QTransform::fromScale(sx, sy) * turn *
                          QTransform::fromTranslate(m.x(), m.y()));
        }
        drawFoundItems(canvas, bounds, layer.page);
        canvas.restoreState();
    }
}

void SmartPDFPage::drawFoundItems(Platform::PDFCanvas& canvas, const QRectF& bounds,
                                  const Platform::SharedValue<SmartFoundPage>& page) const {
    if (!complete(page)) return;
    const double w = *page->size->w;
    const double h = *page->size->h;
    // Found boxes are relative to the box's top-left corner, so a box whose origin is not at
    // (0, 0) still gets its words where the image of the box showed them.
    const double sx = bounds.width() / w;
    const double sy = bounds.height() / h;
    const bool visible = debug();
    const std::vector<SmartFoundItem>& items = *page->items;
    std::printf("Draws %zu found items. debug = %s\n", items.size(), visible ? "true" : "false");
    if (items.empty()) return;

    bool fillToggle = true;
    double fillAlpha = 0.1;
    const double alphaStep = 0.8 / double(items.size());
    const QColor textColor = visible ? QColor::fromRgbF(1, 0, 0, 0.5) : QColor(0, 0, 0, 0);
    for (const SmartFoundItem& item : items) {
        if (!item.text || !item.box) continue;
        const std::optional<QRectF> box = item.box->rect();
        if (!box) continue;
        const QString& text = *item.text;
        if (text.trimmed().isEmpty()) continue;
        // Found boxes have their origin top left; the page's space has y upwards.
        const QRectF f(box->x(), h - box->y() - box->height(), box->width(), box->height());
        const QRectF rect(bounds.x() + f.x() * sx, bounds.y() + f.y() * sy, f.width() * sx,
                          f.height() * sy);
        if (!finite(rect)) continue;
        canvas.saveState();
        if (visible) {
            canvas.fillRect(rect, QColor::fromRgbF(0, 1, fillToggle ? 0 : 1, fillAlpha));
            fillAlpha += alphaStep;
            fillToggle = !fillToggle;
        }
        // The run's glyphs are stretched to the box's width, with its height as font size.
        if (rect.width() > 0 && rect.height() > 0 &&
            Platform::PDFCanvas::helveticaWidth(text, rect.height()) > 0)
            canvas.drawTextFilling(text, rect, textColor);
        canvas.restoreState();
    }
}

SmartFoundPage SmartPDFPage::foundPageFromText() const {
    const QRectF media = boundsForBox(Platform::PDFDisplayBox::MediaBox);
    SmartFoundPage result{SmartFoundSize(media.size())};
    result.items = std::vector<SmartFoundItem>();
    const QString text = string();
    QString word;
    QRectF wordRect;
    auto endWord = [&] {
        if (!word.isEmpty())
            result.items->emplace_back(
                word, SmartFoundBox(wordRect.x() - media.x(), media.bottom() - wordRect.bottom(),
                                    wordRect.width(), wordRect.height()));
        word.clear();
        wordRect = QRectF();
    };
    // Composed character sequences; each UTF-16 unit of the text has its own rectangle.
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start + 1;
        if (text.at(start).isHighSurrogate() && end < text.size() && text.at(end).isLowSurrogate())
            ++end;
        while (end < text.size()) {
            const QChar c = text.at(end);
            const auto category = c.category();
            const bool combining = category == QChar::Mark_NonSpacing ||
                                   category == QChar::Mark_SpacingCombining ||
                                   category == QChar::Mark_Enclosing || c.unicode() == 0x200D ||
                                   (c.unicode() >= 0xFE00 && c.unicode() <= 0xFE0F);
            if (!combining) break;
            ++end;
        }
        const QString sequence = text.mid(start, end - start);
        if (!sequence.trimmed().isEmpty()) {
            word += sequence;
            for (qsizetype i = start; i < end; ++i) {
                const QRectF r = characterBoundsAtIndex(i);
                if (!r.isNull()) wordRect = wordRect.isNull() ? r : wordRect.united(r);
            }
        } else {
            endWord();
        }
        start = end;
    }
    endWord();
    return result;
}
