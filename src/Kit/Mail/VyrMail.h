#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// A mail message read from its source: an Internet message (.eml, message/rfc822 data) or an
// Apple Mail message file (.emlx: a line with the message's byte count, the message, then a
// property list). Everything is read at once; the object keeps plain texts only.
class VyrMail {
public:
    // None for data that is no mail message (empty, or nothing that reads as mail headers).
    static std::shared_ptr<VyrMail> initWithData(const QByteArray& data);

    // The headers as a mail program shows them: decoded to UTF-8, addresses as
    // "Name <address>", the date in the user's locale ("" when the header is absent).
    const QString& from() const { return from_; }
    const QString& to() const { return to_; }
    const QString& cc() const { return cc_; }
    const QString& date() const { return date_; }
    const QString& subject() const { return subject_; }

    // The message as one HTML document in UTF-8: the headers From, To, Date and Subject above
    // its body. The body is the message's HTML part (from multipart/alternative and
    // multipart/related alike) with its "cid:" images put in as data URLs, or its plain-text
    // part as escaped text. None when the message has no text to show.
    const std::optional<QString>& bodyHTML() const { return bodyHTML_; }

    // The message itself when `data` is an .emlx file, else `data` unchanged.
    static QByteArray messageBytes(const QByteArray& data);

private:
    QString from_, to_, cc_, date_, subject_;
    std::optional<QString> bodyHTML_;

    friend class VyrMailReader;
};
