#pragma once

#include "Kit/Support/SupportRequest.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <QMenu>
class QMessageBox;
class SupportClient;
#include "Common/Support/SupportFormDialog.h"

// Told when the support service has sent a message.
class SupportServiceDelegate {
public:
    virtual ~SupportServiceDelegate() = default;
    virtual void supportServiceDidSendMessage(const SupportRequest& request) = 0;
};

// The support-request service: the one form of the process, what it is configured with, and
// the attachments added to the message being written. The form posts the message through a
// SupportClient; once the service took it, the delegate is told and the message's state
// (thread, body, attachments) is cleared, as it is when the form is closed unsent.
// Main thread only.
class SupportService : public QObject {
    Q_OBJECT

public:
    static SupportService& shared();

    void setProductName(const QString& name) { productName_ = name; }
    QString productName() const { return productName_; }
    void setFormIdentifier(const QString& id) { formIdentifier_ = id; }
    QString formIdentifier() const { return formIdentifier_; }
    void setSupportedLanguages(const QStringList& languages) { languages_ = languages; }
    QStringList supportedLanguages() const { return languages_; }
    // The form's language: the interface's language when supported, else the first one.
    QString language() const;
    void setDelegate(SupportServiceDelegate* delegate) { delegate_ = delegate; }
    SupportServiceDelegate* delegate() const { return delegate_; }
    void setSubjectTypes(const QList<SupportSubject>& subjects) { subjects_ = subjects; }
    QList<SupportSubject> subjectTypes() const { return subjects_; }
    void setThreadId(const QString& id) { threadId_ = id; }
    QString threadId() const { return threadId_; }
    void setBody(const QString& body) { body_ = body; }
    QString body() const { return body_; }
    // The form's extra menu (the attach actions); the service keeps it until the next one.
    void setMenu(QMenu* menu);
    QMenu* menu() const { return menu_; }
    void setMetadata(const QVariantMap& metadata) { metadata_ = metadata; }
    QVariantMap metadata() const { return metadata_; }
    void setApiHost(const QString& host) { apiHost_ = host; }
    QString apiHost() const { return apiHost_; }

    // Shows the form (raises it when it is open) with the configuration above.
    void presentForm(QObject* sender = nullptr);
    SupportFormDialog* form() const { return form_; }

    void addAttachment(const QByteArray& data, const QString& fileName,
                       const QString& contentType = QStringLiteral("application/octet-stream"));
    void addAttachment(const QString& text, const QString& fileName);
    // The application's console messages of this run ("console.log").
    void addApplicationLogAttachment();
    QList<SupportAttachment> attachments() const { return attachments_; }
    void removeAttachment(int index);

    // Posts the message written in the form.
    void send(SupportSubject subject, const QString& body, const QString& email);
    bool isSending() const;

    // The alert that confirms a sent message.
    static std::unique_ptr<QMessageBox> confirmationAlert(const QString& informativeText);

signals:
    void attachmentsChanged();
    void sendFinished(bool sent, const QString& reason);

private:
    SupportService();
    void clearMessage();

    QString productName_;
    QString formIdentifier_;
    QStringList languages_{QStringLiteral("en")};
    SupportServiceDelegate* delegate_ = nullptr;
    QList<SupportSubject> subjects_;
    QString threadId_;
    QString body_;
    QPointer<QMenu> menu_;
    QVariantMap metadata_;
    QString apiHost_;
    QList<SupportAttachment> attachments_;
    QPointer<SupportFormDialog> form_;
    SupportClient* client_;
    SupportRequest sending_;
};
