/*
 * Turns the source of a mail message into header texts and one HTML page, with GMime doing the
 * parsing. The reader first cuts an .emlx frame away, parses the rest, copies the headers into the
 * mail object, then picks one text part as the body and builds the page from both. The headers
 * have to be filled in before the page is built, because the page reads them back from the mail
 * object. An HTML body first gets its "cid:" references swapped for data URLs of the parts they
 * name; a plain body is escaped instead.
 */
#include "Kit/Mail/VyrMail.h"

// GLib's headers name struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include "Kit/VyrLocalize.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <mutex>

namespace {

// GMime has to be initialised before its other calls. call_once makes threads that arrive together
// wait until the first has finished.
void initGMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

// Owner of one GObject reference.
template <typename T>
struct GObjectRef {
    T* object = nullptr;
    explicit GObjectRef(T* o) : object(o) {}
    ~GObjectRef() {
        if (object) g_object_unref(object);
    }
    // Not copyable: two owners of one reference would release it twice. What GMime's plain getters
    // return is borrowed, so it is not wrapped here.
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
    T* get() const { return object; }
};

// Takes ownership of the text and frees it after copying; null gives an empty string.
QString takeGString(char* text) {
    if (!text) return {};
    QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

// Text GMime could not convert (no or an unknown charset) is taken as UTF-8 when it is that,
// else as Latin-1, which every byte sequence is.
QString decodeText(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call. The bytes "caf" plus 0xE9 thus fail as UTF-8 and come out as "café" from
    // Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

// The part's bytes with base64 or quoted-printable undone, still in the part's own charset. No
// content or a failed write gives an empty array.
QByteArray decodedContent(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) return {};
    GObjectRef<GMimeStream> stream(g_mime_stream_mem_new());
    if (g_mime_data_wrapper_write_to_stream(content, stream.get()) < 0) return {};
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    if (!bytes) return {};
    // A deep copy is needed: the byte array belongs to the stream, which is released on return.
    return QByteArray(reinterpret_cast<const char*>(bytes->data), qsizetype(bytes->len));
}

QString partText(GMimeTextPart* part) {
    GMimeContentType* type = g_mime_object_get_content_type(GMIME_OBJECT(part));
    const char* charset = type ? g_mime_content_type_get_parameter(type, "charset") : nullptr;
    if (charset) {
        // Converted from the declared charset; raw when iconv does not know it.
        char* text = g_mime_text_part_get_text(part);
        if (text) {
            QByteArray bytes(text);
            g_free(text);
            return decodeText(bytes);
        }
    }
    // Reached without a declared charset or when the conversion gave nothing; decodeText then has
    // to judge the raw bytes.
    return decodeText(decodedContent(GMIME_PART(part)));
}

// A part without a Content-Disposition header, or with "inline", counts as not attached and may
// become the body.
bool isAttachment(GMimeObject* object) {
    GMimeContentDisposition* disposition = g_mime_object_get_content_disposition(object);
    return disposition && g_mime_content_disposition_is_attachment(disposition);
}

bool isType(GMimeObject* object, const char* type, const char* subtype) {
    GMimeContentType* contentType = g_mime_object_get_content_type(object);
    return contentType && g_mime_content_type_is_type(contentType, type, subtype);
}

struct Body {
    QString text;
    bool html = false;
};

// Walks the part tree depth first and gives the one text to show, or none. The depth limit keeps
// deeply nested multiparts from exhausting the stack; what lies below level 32 counts as having no
// text.
std::optional<Body> bodyOf(GMimeObject* object, int depth = 0) {
    if (!object || depth > 32) return std::nullopt;
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        const int count = g_mime_multipart_get_count(multipart);
        if (isType(object, "multipart", "alternative")) {
            // The richest version comes last; HTML wins over plain text.
            std::optional<Body> plain;
            // Walking backwards, the first HTML found ends the search, while a plain text is only
            // remembered. For plain text followed by multipart/related with HTML inside, the
            // recursion into the latter returns the HTML at once.
            for (int i = count - 1; i >= 0; --i) {
                auto body = bodyOf(g_mime_multipart_get_part(multipart, i), depth + 1);
                if (body && body->html) return body;
                if (body && !plain) plain = body;
            }
            return plain;
        }
        if (isType(object, "multipart", "related")) {
            // The root part: the one named by "start", else the first.
            const char* start = g_mime_object_get_content_type_parameter(object, "start");
            if (start) {
                QString wanted = QString::fromUtf8(start).trimmed();
                // GMime gives Content-IDs without angle brackets, so they are cut from the
                // parameter too: "<root@x>" has 8 characters, and mid(1, 6) leaves "root@x".
                if (wanted.startsWith(u'<') && wanted.endsWith(u'>'))
                    wanted = wanted.mid(1, wanted.size() - 2);
                for (int i = 0; i < count; ++i) {
                    GMimeObject* part = g_mime_multipart_get_part(multipart, i);
                    const char* id = g_mime_object_get_content_id(part);
                    if (id && QString::fromUtf8(id) == wanted) return bodyOf(part, depth + 1);
                }
            }
            // Also taken when "start" names no part of this multipart.
            return count > 0 ? bodyOf(g_mime_multipart_get_part(multipart, 0), depth + 1)
                             : std::nullopt;
        }
        // Every other multipart, such as mixed: the first child that yields a body wins, and the
        // children after it are not looked at.
        for (int i = 0; i < count; ++i) {
            GMimeObject* part = g_mime_multipart_get_part(multipart, i);
            if (isAttachment(part)) continue;
            if (auto body = bodyOf(part, depth + 1)) return body;
        }
        return std::nullopt;
    }
    // An attached text file is no body, even when it is the message's only part.
    if (!GMIME_IS_TEXT_PART(object) || isAttachment(object)) return std::nullopt;
    const bool html = isType(object, "text", "html");
    if (!html && !isType(object, "text", "plain")) return std::nullopt;
    return Body{partText(GMIME_TEXT_PART(object)), html};
}

// Every part with a Content-ID, as a data URL of its decoded content.
void collectContentIds(GMimeObject* /*parent*/, GMimeObject* part, gpointer data) {
    // Called by GMime for each object of the message; `data` is the hash that read() passes in.
    // Multiparts are containers without content of their own and are skipped.
    if (!GMIME_IS_PART(part)) return;
    const char* id = g_mime_object_get_content_id(part);
    if (!id || !*id) return;
    auto& map = *static_cast<QHash<QString, QString>*>(data);
    GMimeContentType* type = g_mime_object_get_content_type(part);
    const QString mimeType = type ? takeGString(g_mime_content_type_get_mime_type(type))
                                  : QStringLiteral("application/octet-stream");
    const QByteArray content = decodedContent(GMIME_PART(part));
    // A later part with the same Content-ID replaces the earlier one.
    map.insert(QString::fromUtf8(id), QStringLiteral("data:") + mimeType + QStringLiteral(";base64,") +
                                          QString::fromLatin1(content.toBase64()));
}

QString addressList(InternetAddressList* list) {
    if (!list || internet_address_list_length(list) == 0) return {};
    // FALSE asks for readable names instead of the encoded words used in mail headers.
    return takeGString(internet_address_list_to_string(list, nullptr, FALSE));
}

QString formattedDate(GMimeMessage* message) {
    if (GDateTime* date = g_mime_message_get_date(message)) {
        const qint64 seconds = g_date_time_to_unix(date);
        // GLib gives the offset in microseconds: two hours are 7,200,000,000, divided by 1,000,000
        // that is 7200 seconds. Keeping the offset shows the time as the sender's clock had it,
        // not converted to local time.
        const int offset = int(g_date_time_get_utc_offset(date) / G_TIME_SPAN_SECOND);
        const QDateTime when =
            QDateTime::fromSecsSinceEpoch(seconds, Qt::OffsetFromUTC, offset);
        if (when.isValid()) return QLocale().toString(when, QLocale::LongFormat);
    }
    // A date that could not be parsed is shown as it was written.
    const char* raw = g_mime_object_get_header(GMIME_OBJECT(message), "Date");
    return raw ? QString::fromUtf8(raw).trimmed() : QString();
}

// Getting a message object from the parser does not yet show that the data is mail, so at least
// one usual header must be present.
bool hasMailHeaders(GMimeMessage* message) {
    static const char* const names[] = {"From",    "To",         "Cc",       "Subject",
                                        "Date",    "Message-ID", "Received", "MIME-Version",
                                        "Sender",  "Reply-To",   "Content-Type"};
    for (const char* name : names)
        if (g_mime_object_get_header(GMIME_OBJECT(message), name)) return true;
    return false;
}

// Line breaks stay plain characters; they show only because document() styles this class with
// pre-wrap.
QString plainTextAsHTML(const QString& text) {
    return QStringLiteral("<div class=\"quillo-mail-text\">") + text.toHtmlEscaped() +
           QStringLiteral("</div>");
}

// "cid:" references of the HTML body, replaced by the parts they name.
QString withInlineImages(QString html, const QHash<QString, QString>& parts) {
    if (parts.isEmpty()) return html;
    // An id ends at a quote, white space, ">" or ")", which covers both attributes and CSS
    // url(cid:...).
    static const QRegularExpression reference(QStringLiteral("cid:([^\"'\\s>)]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype last = 0;
    auto it = reference.globalMatch(html);
    while (it.hasNext()) {
        const auto match = it.next();
        // Ids in URLs may be percent-encoded: "cid:a%40b" has to find the part "a@b".
        const QString id = QUrl::fromPercentEncoding(match.captured(1).toUtf8());
        const auto found = parts.constFind(id);
        // `last` stays where it is, so the next copied stretch includes the unknown reference
        // unchanged.
        if (found == parts.constEnd()) continue;
        // Copies the text between two references, then the data URL. In <img src="cid:a"> the
        // match spans 10 to 15: ten characters are copied, the URL follows, and the rest is taken
        // from 15.
        result += QStringView(html).mid(last, match.capturedStart() - last);
        result += *found;
        last = match.capturedEnd();
    }
    result += QStringView(html).mid(last);
    return result;
}

}  // namespace

// A class at global scope because VyrMail's friend declaration names it; this lets it fill the
// private fields.
class VyrMailReader {
public:
    static QString headerBlock(const VyrMail& mail) {
        struct Row {
            const char* label;
            // Refers to the mail's own strings, so a row must not outlive the mail.
            const QString& value;
        };
        const Row rows[] = {{"From:", mail.from_},
                            {"To:", mail.to_},
                            {"Cc:", mail.cc_},
                            {"Date:", mail.date_},
                            {"Subject:", mail.subject_}};
        QString block = QStringLiteral("<table class=\"quillo-mail-headers\">");
        for (const Row& row : rows) {
            if (row.value.isEmpty()) continue;
            block += QStringLiteral("<tr><th>") + lc(QString::fromLatin1(row.label)).toHtmlEscaped() +
                     QStringLiteral("</th><td>") + row.value.toHtmlEscaped() +
                     QStringLiteral("</td></tr>");
        }
        return block + QStringLiteral("</table><hr class=\"quillo-mail-rule\">");
    }

    static QString document(const VyrMail& mail, const Body& body) {
        static const QString style = QStringLiteral(
            "<style>"
            ".quillo-mail-headers{font-family:sans-serif;font-size:10pt;border-collapse:collapse;"
            "margin-bottom:4pt}"
            ".quillo-mail-headers th{text-align:right;vertical-align:top;padding:1pt 6pt 1pt 0;"
            "color:#555;font-weight:bold;white-space:nowrap}"
            ".quillo-mail-headers td{padding:1pt 0}"
            ".quillo-mail-rule{border:0;border-top:1px solid #aaa;margin:6pt 0 10pt 0}"
            ".quillo-mail-text{white-space:pre-wrap;font-family:sans-serif;font-size:11pt}"
            "</style>");
        const QString headers = style + headerBlock(mail);
        if (!body.html) {
            return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>") +
                   headers + plainTextAsHTML(body.text) + QStringLiteral("</body></html>");
        }
        // The headers go first into the message's own body, so that its head keeps its styles.
        static const QRegularExpression bodyTag(QStringLiteral("<body(\\s[^>]*)?>"),
                                                QRegularExpression::CaseInsensitiveOption);
        QString html = body.text;
        const auto match = bodyTag.match(html);
        if (match.hasMatch()) {
            // Inserted right behind the tag: in "<html><body><p>" the match ends at 12, so the
            // headers stand before "<p>".
            html.insert(match.capturedEnd(), headers);
            return html;
        }
        // Without a body tag the headers simply go in front; an HTML parser supplies the missing
        // body element.
        return headers + html;
    }

    // Null means that the data is no mail. A mail without a text to show is still returned, with
    // its headers set and bodyHTML_ left empty.
    static std::shared_ptr<VyrMail> read(const QByteArray& source) {
        const QByteArray data = VyrMail::messageBytes(source);
        if (data.trimmed().isEmpty()) return nullptr;
        initGMime();
        GObjectRef<GMimeStream> stream(
            g_mime_stream_mem_new_with_buffer(data.constData(), size_t(data.size())));
        GObjectRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
        GObjectRef<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
        if (!message.get() || !hasMailHeaders(message.get())) return nullptr;

        auto mail = std::make_shared<VyrMail>();
        const char* subject = g_mime_message_get_subject(message.get());
        mail->subject_ = subject ? QString::fromUtf8(subject).trimmed() : QString();
        mail->from_ = addressList(g_mime_message_get_from(message.get()));
        mail->to_ = addressList(g_mime_message_get_to(message.get()));
        mail->cc_ = addressList(g_mime_message_get_cc(message.get()));
        mail->date_ = formattedDate(message.get());

        auto body = bodyOf(g_mime_message_get_mime_part(message.get()));
        if (body) {
            if (body->html) {
                QHash<QString, QString> parts;
                // The whole message is searched, not just the multipart around the body, so an
                // image is found wherever it is nested.
                g_mime_message_foreach(message.get(), collectContentIds, &parts);
                body->text = withInlineImages(body->text, parts);
            }
            mail->bodyHTML_ = document(*mail, *body);
        }
        return mail;
    }
};

std::shared_ptr<VyrMail> VyrMail::initWithData(const QByteArray& data) {
    return VyrMailReader::read(data);
}

QByteArray VyrMail::messageBytes(const QByteArray& data) {
    // .emlx: the first line is the message's length in bytes, nothing else.
    const qsizetype newline = data.indexOf('\n');
    // A byte count is short, so an empty or long first line means a plain message, which is
    // returned whole.
    if (newline <= 0 || newline > 20) return data;
    const QByteArray first = data.left(newline).trimmed();
    bool ok = false;
    const qint64 length = first.toLongLong(&ok);
    // toLongLong would accept a sign, but a byte count has none.
    if (!ok || length < 0 || first.isEmpty() || first.front() == '+' || first.front() == '-')
        return data;
    // The count cuts off the property list, and the minimum keeps a count that is too large within
    // the data. For "5\nHello<plist>" the newline is at 1 and 12 bytes follow it; the smaller
    // value, 5, gives "Hello".
    return data.mid(newline + 1, qsizetype(std::min<qint64>(length, data.size() - newline - 1)));
}
