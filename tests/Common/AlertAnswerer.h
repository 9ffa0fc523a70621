#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <mutex>

namespace fixtures {

// Answers every message box that opens while it lives, as a person would: it notes what the
// box showed and clicks the button with the given text (none: leaves the box open).
class AlertAnswerer : public QObject {
public:
    struct Seen {
        QString objectName;
        QString text;
        QString informativeText;
        QStringList buttons;  // in the order they were added
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    explicit AlertAnswerer(QString answer) : answer_(std::move(answer)) {
        connect(&timer_, &QTimer::timeout, this, &AlertAnswerer::poll);
        timer_.start(10);
    }

    void setAnswer(const QString& answer) { answer_ = answer; }
    QList<Seen> seen() const { return seen_; }

private:
    void poll() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || handled_.contains(box)) continue;
            Seen seen{box->objectName(), box->text(), box->informativeText(), {}, box->icon()};
            QAbstractButton* target = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                seen.buttons << button->text().remove(u'&');
                if (button->text().remove(u'&') == answer_) target = button;
            }
            seen_ << seen;
            if (!target) continue;
            handled_.insert(box);
            target->click();
        }
    }

    QString answer_;
    QTimer timer_;
    QList<Seen> seen_;
    QSet<QMessageBox*> handled_;
};

}  // namespace fixtures
