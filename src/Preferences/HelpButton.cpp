/*
 * A square button whose fixed size policy makes layouts follow sizeHint() exactly.
 */
#include "Preferences/HelpButton.h"

HelpButton::HelpButton(QWidget* parent) : QPushButton(QStringLiteral("?"), parent) {
    setObjectName(QStringLiteral("helpButton"));
    setToolTip(QStringLiteral("Help"));
    // Otherwise Return in a dialog could press it.
    setAutoDefault(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize HelpButton::sizeHint() const {
    // As wide as it is high.
    const QSize base = QPushButton::sizeHint();
    return QSize(base.height(), base.height());
}
