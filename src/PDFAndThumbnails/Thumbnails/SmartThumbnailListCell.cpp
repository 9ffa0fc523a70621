/*
 * Draws one thumbnail row, the picture with its page number below, and lays a small bar of page
 * buttons over it when the pointer rests there. setObjectValue() supplies the row's value and
 * prepares a pixmap at device resolution, which paintEvent() then only has to draw. imageRect() is
 * the common measure for pixmap, painting and button bar, so the three stay aligned. Entering the
 * cell starts a timer that shows the bar; leaving, scrolling or taking another row cancels it. The
 * buttons reach the document through the value's list and its controller.
 */
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailListCell.h"

#include "Common/FlatButton/FlatButton.h"
#include "Common/TemplateImage.h"
#include "MainController/LogValue.h"
#include "MainController/PDFViewController.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailList.h"
#include "PDFAndThumbnails/Thumbnails/SmartThumbnailTableView.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

namespace {

// From the top down: margin, a square of kBox for the picture, gap, number line. The parts add up
// to kBox + 28.
constexpr int kTop = 8;
constexpr int kNumberGap = 4;
constexpr int kNumberHeight = 16;
constexpr int kButton = 28;
constexpr int kButtonImage = 18;

// The controller of the window the thumbnail's list is in; none when either is gone.
PDFViewController* controllerOf(const std::optional<SmartThumbnail>& thumbnail) {
    SmartThumbnailList* list = thumbnail ? thumbnail->delegate() : nullptr;
    PDFViewController* controller = list ? list->viewController() : nullptr;
    // A controller without a manager counts as none, so callers can use manager() without a check
    // of their own.
    return controller && controller->manager() ? controller : nullptr;
}

}  // namespace

SmartThumbnailListCell::SmartThumbnailListCell(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("page"));
    m_overlayTimer = new QTimer(this);
    m_overlayTimer->setSingleShot(true);
    m_overlayTimer->setInterval(kOverlayDelayMs);
    connect(m_overlayTimer, &QTimer::timeout, this, &SmartThumbnailListCell::showOverlay);

    m_actionViewContainer = new QWidget(this);
    m_actionViewContainer->setObjectName(QStringLiteral("actionViewContainer"));
    m_actionViewContainer->setAttribute(Qt::WA_StyledBackground);
    m_actionViewContainer->setStyleSheet(
        QStringLiteral("#actionViewContainer { background: rgba(30, 30, 30, 190); border-radius: 8px; }"));
    auto* row = new QHBoxLayout(m_actionViewContainer);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    row->addWidget(makeButton(QStringLiteral("doRotateLeft"), QStringLiteral("RotateLeftTemplate"),
                              QStringLiteral("Rotate Left")));
    row->addWidget(makeButton(QStringLiteral("doRemovePage"), QStringLiteral("RemovePageTemplate"),
                              QStringLiteral("Remove")));
    row->addWidget(makeButton(QStringLiteral("doRotateRight"), QStringLiteral("RotateRightTemplate"),
                              QStringLiteral("Rotate Right")));
    m_actionViewContainer->adjustSize();
    m_actionViewContainer->hide();

    // A list that starts to scroll moves the cells under the pointer: the overlay, shown or
    // pending, goes.
    m_scrollObserver = Platform::NotificationCenter::defaultCenter().addObserver(
        ScrollViewWillStartLiveScrollNotification, nullptr, this,
        [this](const Platform::Notification&) { hideOverlay(); });
}

SmartThumbnailListCell::~SmartThumbnailListCell() {
    // The callback captures `this` and must not outlive the cell.
    Platform::NotificationCenter::defaultCenter().removeObserver(m_scrollObserver);
}

// `name` is both the object name and the choice of slot: any name other than the two tested below
// is wired to doRotateRight(). The container has to exist already, as it becomes the button's
// parent.
FlatButton* SmartThumbnailListCell::makeButton(const QString& name, const QString& image,
                                              const QString& toolTip) {
    auto* button = new FlatButton(m_actionViewContainer);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    // A click on a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(kButton, kButton);
    button->setImagePosition(FlatButton::ImageOnly);
    button->setImage(QPixmap::fromImage(
        TemplateImage::image(image, QSize(kButtonImage, kButtonImage), devicePixelRatioF())));
    button->setCornerRadius(6);
    button->setBorderWidth(0);
    button->setButtonColor(QColor(255, 255, 255, 0));
    button->setActiveButtonColor(QColor(255, 255, 255, 70));
    button->setIconColor(QColor(240, 240, 240));
    button->setActiveIconColor(Qt::white);
    if (name == QLatin1String("doRemovePage"))
        connect(button, &QAbstractButton::clicked, this, &SmartThumbnailListCell::doRemovePage);
    else if (name == QLatin1String("doRotateLeft"))
        connect(button, &QAbstractButton::clicked, this, &SmartThumbnailListCell::doRotateLeft);
    else
        connect(button, &QAbstractButton::clicked, this, &SmartThumbnailListCell::doRotateRight);
    return button;
}

void SmartThumbnailListCell::setObjectValue(const SmartThumbnail& value) {
    const bool otherRow = !m_objectValue || m_objectValue->index() != value.index();
    m_objectValue = value;
    // A new picture for the same row, as when a thumbnail replaces its placeholder, leaves the
    // buttons up. For another row they go, so that a click meant for one page does not land on the
    // next.
    if (otherRow) hideOverlay();
    updatePixmap();
    // The new picture may have other proportions, which moves the bottom edge the buttons are
    // placed by.
    if (m_actionViewContainer->isVisible()) placeOverlay();
    update();
}

void SmartThumbnailListCell::clearObjectValue() {
    hideOverlay();
    m_objectValue.reset();
    m_pixmap = QPixmap();
    // Zero is the cache key of a null image, so the next real picture cannot match it and is
    // converted afresh.
    m_pixmapKey = 0;
    m_selected = false;
}

void SmartThumbnailListCell::setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    update();
}

bool SmartThumbnailListCell::isOverlayPending() const { return m_overlayTimer->isActive(); }

void SmartThumbnailListCell::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // Starting a running timer begins the delay anew. hideOverlay() stops it, so a pointer that
    // only passes through brings up no buttons.
    m_overlayTimer->start();
}

void SmartThumbnailListCell::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hideOverlay();
}

void SmartThumbnailListCell::hideOverlay() {
    m_overlayTimer->stop();
    m_actionViewContainer->hide();
}

void SmartThumbnailListCell::showOverlay() {
    // Placed just before it appears, because setObjectValue() does not move a hidden overlay.
    placeOverlay();
    m_actionViewContainer->show();
    m_actionViewContainer->raise();
}

// The page commands act on the page the cell shows when it is pressed. Changing the page list
// reloads the table, which may give this cell another row: nothing of the cell is read after.
void SmartThumbnailListCell::doRemovePage() {
    if (!m_objectValue) return;
    const int index = m_objectValue->index();
    LOG_VALUE(index);
    PDFViewController* controller = controllerOf(m_objectValue);
    if (!controller) return;
    controller->manager()->deletePage(index);
    // Queued after the deletion, with the controller captured by itself, so the task does not
    // depend on this cell or its value.
    controller->addBarrierTask(QStringLiteral("Summarize"),
                               [controller](Task&) { controller->summarize(); });
}

// Differs from doRotateRight() only in the flag: true turns left, false turns right.
void SmartThumbnailListCell::doRotateLeft() {
    if (!m_objectValue) return;
    const int index = m_objectValue->index();
    LOG_VALUE(index);
    if (PDFViewController* controller = controllerOf(m_objectValue))
        controller->manager()->rotatePage(index, true);
}

void SmartThumbnailListCell::doRotateRight() {
    if (!m_objectValue) return;
    const int index = m_objectValue->index();
    LOG_VALUE(index);
    if (PDFViewController* controller = controllerOf(m_objectValue))
        controller->manager()->rotatePage(index, false);
}

QRect SmartThumbnailListCell::imageRect() const {
    QSizeF size(kBox, kBox);
    if (m_objectValue && !m_objectValue->image().isNull()) {
        const QImage& image = m_objectValue->image();
        // Pixels are turned into logical size before fitting. A picture of 592 by 296 pixels at
        // ratio 2 measures 296 by 148 and ends up kBox wide and half as high, centred in the
        // square. Smaller pictures are enlarged to fit as well.
        size = QSizeF(image.size()) / image.devicePixelRatio();
        size.scale(QSizeF(kBox, kBox), Qt::KeepAspectRatio);
    }
    // An extremely narrow page could round to zero; at least one pixel is kept each way.
    const QSize fitted(std::max(1, qRound(size.width())), std::max(1, qRound(size.height())));
    return QRect((width() - fitted.width()) / 2, kTop + (kBox - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

void SmartThumbnailListCell::updatePixmap() {
    if (!m_objectValue || m_objectValue->image().isNull()) {
        m_pixmap = QPixmap();
        m_pixmapKey = 0;
        return;
    }
    const QImage& image = m_objectValue->image();
    const qreal ratio = devicePixelRatioF();
    const QSize target = (QSizeF(imageRect().size()) * ratio).toSize();
    // Smooth scaling is costly, so it is repeated only for another picture or another size in
    // device pixels. The size includes the screen's density, so a change of density usually counts
    // too.
    if (image.cacheKey() == m_pixmapKey && target == m_pixmapSize) return;
    // `target` already has the picture's proportions apart from rounding, so filling it exactly
    // does not visibly distort the page.
    m_pixmap = QPixmap::fromImage(image.size() == target
                                      ? image
                                      : image.scaled(target, Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation));
    // Makes the pixmap cover imageRect() in logical pixels when drawn; without it, it would come
    // out `ratio` times too large.
    m_pixmap.setDevicePixelRatio(ratio);
    m_pixmapKey = image.cacheKey();
    m_pixmapSize = target;
}

void SmartThumbnailListCell::placeOverlay() {
    const QRect image = imageRect();
    const QSize size = m_actionViewContainer->sizeHint();
    // QRect::bottom() is the last row inside the rectangle. For a picture from 8 to 107 and a bar
    // 36 high, the top is 107 - 36 - 6 = 65, so the bar covers 65 to 100.
    m_actionViewContainer->setGeometry(QRect(QPoint((width() - size.width()) / 2,
                                                    image.bottom() - size.height() - 6),
                                             size));
}

void SmartThumbnailListCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The fitted size does not depend on the cell's size, so this mostly returns early; the
    // centred overlay, however, has to follow the new width.
    updatePixmap();
    placeOverlay();
}

void SmartThumbnailListCell::paintEvent(QPaintEvent*) {
    if (!m_objectValue) return;
    QPainter painter(this);
    const QRect image = imageRect();
    if (!m_pixmap.isNull()) {
        if (!m_objectValue->isPlaceholder()) {
            // Shadow and frame go under the picture, which covers all but their edges: the shadow
            // reaches 3 pixels past the right and bottom, the frame 1 pixel on each side. The
            // placeholder gets neither.
            painter.fillRect(image.adjusted(0, 0, 2, 2).translated(1, 1), QColor(0, 0, 0, 25));
            painter.fillRect(image.adjusted(-1, -1, 1, 1), QColor(0, 0, 0, 60));
        }
        painter.drawPixmap(image.topLeft(), m_pixmap);
    }
    // Numbers shown count from 1, so index 0 reads "1"; a value without a page, index -1, has
    // none.
    if (m_objectValue->index() >= 0) {
        painter.setPen(palette().color(m_selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(QRect(0, kTop + kBox + kNumberGap, width(), kNumberHeight), Qt::AlignCenter,
                         QString::number(m_objectValue->index() + 1));
    }
}
