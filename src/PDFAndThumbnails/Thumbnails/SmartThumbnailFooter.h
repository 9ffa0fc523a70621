#pragma once

#include <QWidget>

// The view of the row after the last page: room to drop pages after the last one. It has
// nothing of its own to show or do.
class SmartThumbnailFooter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;

    explicit SmartThumbnailFooter(QWidget* parent = nullptr);
};
