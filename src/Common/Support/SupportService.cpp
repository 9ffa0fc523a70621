/*
 * Gathers the configuration and attachments of one support message, shows the single form for
 * writing it and hands the finished request to the client. Callers set subjects, thread, body,
 * menu and metadata first, then call presentForm(), which lets the form read them back through
 * configure(). The form's send() ends in one of the client's two signals: success clears the
 * message and tells form, listeners and delegate, while failure leaves thread, body and
 * attachments in place for another try.
 */
#include "Common/Support/SupportService.h"

#include "Common/Support/SupportFormDialog.h"
#include "Kit/Support/SupportClient.h"
#include "Kit/Support/SupportConsoleLog.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "Platform/StringTable.h"

#include <QMenu>
#include <QMessageBox>

SupportService& SupportService::shared() {
    static SupportService* service = new SupportService();
    return *service;
}

SupportService::SupportService() : client_(new SupportClient(this)) {
    subjects_ = SupportSubjects::standard();
    connect(client_, &SupportClient::sent, this, [this](const QString&) {
        // A copy, since a delegate that sends again would overwrite sending_ while still holding
        // its reference. The delegate comes last because it may block, as VyrAppDelegate does with
        // a modal alert; by then the state is cleared and the form informed.
        const SupportRequest request = sending_;
        clearMessage();
        if (form_) form_->messageSent();
        emit sendFinished(true, {});
        if (delegate_) delegate_->supportServiceDidSendMessage(request);
    });
    connect(client_, &SupportClient::failed, this, [this](const QString& reason) {
        if (form_) form_->messageFailed(reason);
        emit sendFinished(false, reason);
    });
}

QString SupportService::language() const {
    const QString current = Platform::StringTable::main().language();
    // With "en" and "de" supported, an interface in "de" gives "de" and one in "fr" gives "en",
    // the first entry.
    if (languages_.contains(current)) return current;
    return languages_.isEmpty() ? QStringLiteral("en") : languages_.first();
}

void SupportService::setMenu(QMenu* menu) {
    // Setting the same menu again must not delete it. The QPointer turns null if the menu is
    // destroyed elsewhere, so it is not deleted twice.
    if (menu_ && menu_ != menu) menu_->deleteLater();
    menu_ = menu;
    if (form_) form_->setAttachMenu(menu);
}

void SupportService::presentForm(QObject*) {
    // Closing deletes the form and so empties the QPointer; the next call then builds a new one,
    // while an open form is configured again and raised.
    if (!form_) {
        form_ = new SupportFormDialog(*this);
        form_->setAttribute(Qt::WA_DeleteOnClose);
        // Dropping the message here keeps its thread and attachments out of the next one.
        connect(form_, &QDialog::rejected, this, [this] { clearMessage(); });
    }
    form_->configure();
    form_->show();
    form_->raise();
    form_->activateWindow();
    VYR_LOG_INFO(QStringLiteral("Support form shown"));
}

void SupportService::addAttachment(const QByteArray& data, const QString& fileName,
                                   const QString& contentType) {
    attachments_.push_back({fileName, contentType, data});
    emit attachmentsChanged();
}

void SupportService::addAttachment(const QString& text, const QString& fileName) {
    addAttachment(text.toUtf8(), fileName, QStringLiteral("text/plain; charset=utf-8"));
}

void SupportService::addApplicationLogAttachment() {
    addAttachment(SupportConsoleLog::text(), QLatin1String(SupportConsoleLog::fileName),
                  QStringLiteral("text/plain; charset=utf-8"));
}

void SupportService::removeAttachment(int index) {
    // An index outside the list, such as 2 with two attachments, changes nothing and emits
    // nothing.
    if (index < 0 || index >= attachments_.size()) return;
    attachments_.removeAt(index);
    emit attachmentsChanged();
}

void SupportService::send(SupportSubject subject, const QString& body, const QString& email) {
    SupportRequest request;
    request.formIdentifier = formIdentifier_;
    request.productName = productName_;
    request.language = language();
    request.subject = subject;
    request.threadId = threadId_;
    request.body = body;
    request.email = email;
    request.metadata = metadata_;
    request.attachments = attachments_;
    // Stored before the client starts, because its sent signal does not carry the request that the
    // delegate needs.
    sending_ = request;
    client_->send(request, apiHost_);
}

bool SupportService::isSending() const {
    return client_->isSending();
}

void SupportService::clearMessage() {
    threadId_.clear();
    body_.clear();
    attachments_.clear();
    emit attachmentsChanged();
}

std::unique_ptr<QMessageBox> SupportService::confirmationAlert(const QString& informativeText) {
    auto alert = std::make_unique<QMessageBox>();
    alert->setObjectName(QStringLiteral("SupportConfirmation"));
    alert->setIcon(QMessageBox::Information);
    alert->setWindowTitle(lc(QStringLiteral("Quillo")));
    alert->setText(lc(QStringLiteral("Thank you, your message has been sent.")));
    alert->setInformativeText(informativeText);
    alert->addButton(QMessageBox::Ok);
    return alert;
}
