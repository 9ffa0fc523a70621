#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class SupportService;

// The support form: subject, message, e-mail address, the attachments (each can be removed
// before sending) and the attach menu, Send and Cancel. Sending keeps the form open until the
// service took the message; when it did not, the form keeps everything written and says why.
class SupportFormDialog : public QDialog {
    Q_OBJECT

public:
    explicit SupportFormDialog(SupportService& service, QWidget* parent = nullptr);

    // Takes the service's subjects, thread, body and menu.
    void configure();
    void setAttachMenu(QMenu* menu);
    void messageSent();
    void messageFailed(const QString& reason);

    static bool isPlausibleEmail(const QString& text);

private:
    void send();
    void showAttachments();
    void updateSendButton();

    SupportService& service_;
    QComboBox* subject_;
    QLabel* thread_;
    QPlainTextEdit* body_;
    QLineEdit* email_;
    QListWidget* attachments_;
    QToolButton* attach_;
    QPushButton* remove_;
    QLabel* status_;
    QPushButton* send_;
    QPushButton* cancel_;
};
