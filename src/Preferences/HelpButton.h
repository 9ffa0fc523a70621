#pragma once

#include <QPushButton>

// The small "?" button of a tab that opens the tab's help page.
class HelpButton : public QPushButton {
    Q_OBJECT

public:
    explicit HelpButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};
