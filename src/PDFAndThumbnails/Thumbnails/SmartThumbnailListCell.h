#pragma once

#include "PDFAndThumbnails/Thumbnails/SmartThumbnail.h"
#include "Platform/NotificationCenter.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

class FlatButton;
class QTimer;

// The view of a page row: the page's thumbnail and number, and an overlay with the page's
// commands (remove, rotate left, rotate right) that shows once the pointer has rested on the
// cell for a moment. The overlay, shown or pending, goes when the pointer leaves and when a
// list starts to scroll under it.
//
// Presses that miss the overlay's buttons go on to the table beneath, which selects and drags
// the rows. Main thread only.
class SmartThumbnailListCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 176;
    // The thumbnail's square in the cell, in logical pixels.
    static constexpr int kBox = 140;
    // How long the pointer rests before the overlay shows.
    static constexpr int kOverlayDelayMs = 850;

    explicit SmartThumbnailListCell(QWidget* parent = nullptr);
    ~SmartThumbnailListCell() override;

    const std::optional<SmartThumbnail>& objectValue() const { return m_objectValue; }
    void setObjectValue(const SmartThumbnail& value);
    // A cell put back for later use shows nothing and has no pending overlay.
    void clearObjectValue();

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    // The overlay with the page controls.
    QWidget* actionViewContainer() const { return m_actionViewContainer; }
    // Whether the overlay is waiting for its delay to pass.
    bool isOverlayPending() const;
    // Drops a pending overlay and hides the shown one.
    void hideOverlay();
    // Where the thumbnail is drawn, in the cell.
    QRect imageRect() const;

public slots:
    virtual void showOverlay();
    virtual void doRemovePage();
    virtual void doRotateLeft();
    virtual void doRotateRight();

protected:
    // The pointer came in (asks for the overlay after the delay) or went out (drops it).
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FlatButton* makeButton(const QString& name, const QString& image, const QString& toolTip);
    void placeOverlay();
    void updatePixmap();

    std::optional<SmartThumbnail> m_objectValue;
    QPixmap m_pixmap;
    qint64 m_pixmapKey = 0;
    QSize m_pixmapSize;
    bool m_selected = false;
    QWidget* m_actionViewContainer = nullptr;
    QTimer* m_overlayTimer = nullptr;
    Platform::NotificationCenter::ObserverId m_scrollObserver = 0;
};
