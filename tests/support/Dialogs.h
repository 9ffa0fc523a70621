#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>

namespace fixtures {

// Answers the modal dialogs that the code under test opens, one answer per dialog in the order
// they come, and keeps the text of every message box it saw. The answers run from a timer while
// the dialog's own event loop runs.
class DialogScript {
public:
    using Answer = std::function<void(QWidget*)>;

    explicit DialogScript(std::deque<Answer> answers = {}) : answers_(std::move(answers)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    void add(Answer answer) { answers_.push_back(std::move(answer)); }

    // Texts of the message boxes seen, in order.
    const QStringList& messages() const { return messages_; }
    int dialogsSeen() const { return seen_; }

    // Clicks the message box's button with this text.
    static Answer click(const QString& buttonText) {
        return [buttonText](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box) return;
            for (QAbstractButton* button : box->buttons())
                if (button->text() == buttonText) return button->click();
            box->reject();
        };
    }
    // Chooses the file in a file dialog and accepts it.
    static Answer chooseFile(const QString& path) {
        return [path](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            if (!files) return;
            files->selectFile(path);
            // selectFile leaves the name field alone while it has the focus, which it may
            // have by now: the name goes in by hand then.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name && files->selectedFiles().value(0) != path) {
                files->setDirectory(QFileInfo(path).absolutePath());
                name->setText(QFileInfo(path).fileName());
            }
            QMetaObject::invokeMethod(files, "accept");  // as the dialog's own button does
        };
    }
    static Answer cancel() {
        return [](QWidget* dialog) {
            if (auto* modal = qobject_cast<QDialog*>(dialog)) modal->reject();
        };
    }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last_) return;
        last_ = modal;
        ++seen_;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) messages_ << box->text();
        if (answers_.empty()) return cancel()(modal);
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(modal);
    }

    QTimer timer_;
    std::deque<Answer> answers_;
    QPointer<QWidget> last_;
    QStringList messages_;
    int seen_ = 0;
};

}  // namespace fixtures
