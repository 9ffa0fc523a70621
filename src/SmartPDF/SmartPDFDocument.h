#pragma once

#include "Platform/PDFDocument.h"
#include "SmartPDF/SmartFoundDocument.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class SmartPDFPage;

// The engine's PDF document: every page it reads is a SmartPDFPage, and it carries a
// dictionary of tags (`userInfo`; the key "sidecar" marks pasteboard scans).
class SmartPDFDocument : public Platform::PDFDocument {
public:
    SmartPDFDocument();
    ~SmartPDFDocument() override;

    // None for data or files that are not a PDF, damaged beyond repair, or that need a
    // password.
    static std::shared_ptr<SmartPDFDocument> initWithData(const QByteArray& data);
    static std::shared_ptr<SmartPDFDocument> initWithURL(const QUrl& url);

    QVariantMap userInfo() const;
    void setUserInfo(const QVariantMap& userInfo);
    void modifyUserInfo(const std::function<void(QVariantMap&)>& change);

    // The page at the index when it exists and is a SmartPDFPage.
    std::shared_ptr<SmartPDFPage> page(int index) const;
    // Every page that is a SmartPDFPage, in page order.
    std::vector<std::shared_ptr<SmartPDFPage>> smartPages() const;

    // The Title, Author, Creator and Producer attributes: "" when absent or not text.
    // Writing keeps every other entry of the information dictionary.
    QString title() const;
    QString author() const;
    QString creator() const;
    QString producer() const;
    void setTitle(const QString& value);
    void setAuthor(const QString& value);
    void setCreator(const QString& value);
    void setProducer(const QString& value);
    // The ModDate entry, kept like the others.
    void setModificationDate(const QDateTime& value);

    // The root of the extracted-text export: author and creator ("" when absent), source
    // "pdf", and per page its found text when that has items, else the words of its own text.
    SmartFoundDocument foundDocument() const;

protected:
    std::shared_ptr<Platform::PDFPage> makePage(Platform::PDFPageContent content) override;

private:
    QString attribute(const char* key) const;
    void setAttribute(const char* key, const QString& value);

    mutable std::mutex m_userInfoLock;
    QVariantMap m_userInfo;
    std::mutex m_attributeLock;  // one writer at a time: read, change, write back
};
