/*
 * Shows a form for a support message and passes its contents to a service object. configure()
 * fills the form from the service; edits then switch the Send button on and off, and send() hands
 * over subject, text and address. The result comes back through messageSent(), which closes the
 * dialog, or messageFailed(), which keeps it open with the reason. The attachments live in the
 * service: the list here is a copy, rebuilt whenever the service reports a change.
 */
#include "Common/Support/SupportFormDialog.h"

#include "Common/Support/SupportService.h"
#include "Kit/VyrLocalize.h"
#include "Platform/ByteCountFormatter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the widgets and their connections but puts no data from the service into them;
// configure() does that. The service is held by reference and must outlive the dialog.
SupportFormDialog::SupportFormDialog(SupportService& service, QWidget* parent)
    : QDialog(parent), service_(service) {
    setObjectName(QStringLiteral("SupportForm"));
    resize(560, 520);

    subject_ = new QComboBox(this);
    subject_->setObjectName(QStringLiteral("subject"));
    thread_ = new QLabel(this);
    thread_->setObjectName(QStringLiteral("thread"));
    body_ = new QPlainTextEdit(this);
    body_->setObjectName(QStringLiteral("body"));
    // Tab moves on to the next field; without this it would be typed into the message.
    body_->setTabChangesFocus(true);
    email_ = new QLineEdit(this);
    email_->setObjectName(QStringLiteral("email"));
    email_->setPlaceholderText(lc(QStringLiteral("name@example.com")));
    attachments_ = new QListWidget(this);
    attachments_->setObjectName(QStringLiteral("attachments"));
    attachments_->setMaximumHeight(110);
    attach_ = new QToolButton(this);
    attach_->setObjectName(QStringLiteral("attach"));
    attach_->setText(lc(QStringLiteral("Attach")));
    // A click opens the menu straight away, since the button has no action of its own.
    attach_->setPopupMode(QToolButton::InstantPopup);
    remove_ = new QPushButton(lc(QStringLiteral("Remove")), this);
    remove_->setObjectName(QStringLiteral("removeAttachment"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    send_ = new QPushButton(lc(QStringLiteral("Send")), this);
    send_->setObjectName(QStringLiteral("send"));
    send_->setDefault(true);
    cancel_ = new QPushButton(lc(QStringLiteral("Cancel")), this);
    cancel_->setObjectName(QStringLiteral("cancel"));

    auto* form = new QFormLayout();
    form->addRow(lc(QStringLiteral("Subject:")), subject_);
    form->addRow(QString(), thread_);
    form->addRow(lc(QStringLiteral("Message:")), body_);
    form->addRow(lc(QStringLiteral("E-mail:")), email_);
    auto* attachRow = new QHBoxLayout();
    attachRow->addWidget(attachments_, 1);
    auto* attachButtons = new QVBoxLayout();
    attachButtons->addWidget(attach_);
    attachButtons->addWidget(remove_);
    attachButtons->addStretch();
    attachRow->addLayout(attachButtons);
    form->addRow(lc(QStringLiteral("Attachments:")), attachRow);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(status_, 1);
    buttons->addWidget(cancel_);
    buttons->addWidget(send_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(send_, &QPushButton::clicked, this, &SupportFormDialog::send);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Passes the row number to the service, so the rows must stay in the order of
    // service_.attachments(). The row itself goes when attachmentsChanged rebuilds the list.
    connect(remove_, &QPushButton::clicked, this, [this] {
        service_.removeAttachment(attachments_->currentRow());
    });
    connect(body_, &QPlainTextEdit::textChanged, this, &SupportFormDialog::updateSendButton);
    connect(email_, &QLineEdit::textChanged, this, &SupportFormDialog::updateSendButton);
    connect(&service_, &SupportService::attachmentsChanged, this,
            &SupportFormDialog::showAttachments);
}

bool SupportFormDialog::isPlausibleEmail(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return pattern.match(text.trimmed()).hasMatch();
}

// Brings the form in line with the service's present state. It can run again on the same dialog,
// since lists and labels are replaced and not added to.
void SupportFormDialog::configure() {
    const QString product = service_.productName();
    setWindowTitle(lc(QStringLiteral("%@ Support"))
                       .replace(QStringLiteral("%@"), product.isEmpty() ? lc(QStringLiteral("Quillo")) : product));
    // Emptied first, or a second call would list the subjects twice. Each entry carries its
    // subject's number as data, which send() reads back, so the order and the translated titles do
    // not matter.
    subject_->clear();
    for (SupportSubject subject : service_.subjectTypes())
        subject_->addItem(lc(SupportSubjects::title(subject)), int(subject));
    const QString thread = service_.threadId();
    thread_->setText(thread.isEmpty() ? QString()
                                      : lc(QStringLiteral("Reply in conversation %@")).replace(QStringLiteral("%@"), thread));
    // Hidden outside a conversation, so that the row does not show an empty label.
    thread_->setVisible(!thread.isEmpty());
    // A preset replaces an empty message only: nothing written is lost.
    if (body_->toPlainText().trimmed().isEmpty() || !service_.body().isEmpty())
        body_->setPlainText(service_.body());
    setAttachMenu(service_.menu());
    status_->clear();
    // Called directly because the signal reports later changes, not the attachments the service
    // already has.
    showAttachments();
    updateSendButton();
    body_->setFocus();
    // The cursor goes behind a text already there, so the user can type on.
    body_->moveCursor(QTextCursor::End);
}

// Null is allowed and disables the button. The button does not take ownership of the menu, which
// must stay alive while it is set here.
void SupportFormDialog::setAttachMenu(QMenu* menu) {
    attach_->setMenu(menu);
    attach_->setEnabled(menu != nullptr);
}

// Rebuilds the whole list, and any selection in it is lost.
void SupportFormDialog::showAttachments() {
    attachments_->clear();
    for (const SupportAttachment& a : service_.attachments()) {
        // An item created with the list as its parent adds itself to the list, so no separate call
        // is needed.
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 (%2)").arg(a.fileName, Platform::ByteCountFormatter::fileSize(a.data.size())),
            attachments_);
        item->setData(Qt::UserRole, a.fileName);
    }
    remove_->setEnabled(attachments_->count() > 0);
}

// Sending needs a message that is more than blanks and an address that is either empty or
// plausible. While the service is sending the button stays off, even if the user goes on typing.
void SupportFormDialog::updateSendButton() {
    const QString email = email_->text().trimmed();
    const bool ready = !body_->toPlainText().trimmed().isEmpty() &&
                       (email.isEmpty() || isPlausibleEmail(email));
    send_->setEnabled(ready && !service_.isSending());
}

// Relies on the button's state for the checks made in updateSendButton(), so a call that does not
// come from a click is held to the same conditions.
void SupportFormDialog::send() {
    if (!send_->isEnabled()) return;
    const auto subject = SupportSubject(subject_->currentData().toInt());
    status_->setText(lc(QStringLiteral("Sending…")));
    // Status and button change before the service is called. A second click cannot send the
    // message twice, and a failure reported during the call would not have its text overwritten.
    send_->setEnabled(false);
    // The message goes out as written, blanks included, but the address is trimmed, just as it was
    // for the check.
    service_.send(subject, body_->toPlainText(), email_->text().trimmed());
}

// The text is cleared before the dialog closes, so the sent message is not there when the same
// dialog is shown again.
void SupportFormDialog::messageSent() {
    status_->clear();
    body_->clear();
    accept();
}

// The message and the address stay as they are for another try. The button comes back on only if
// the service's isSending() is already false at this point.
void SupportFormDialog::messageFailed(const QString& reason) {
    status_->setText(lc(QStringLiteral("The message was not sent. %@")).replace(QStringLiteral("%@"), reason));
    updateSendButton();
}
