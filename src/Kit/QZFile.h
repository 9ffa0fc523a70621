#pragma once

#include <QStringList>
#include <QUrl>

#include <optional>

// Type identifiers understood by qzIsFile. Any other identifier is taken as a MIME type name
// ("image/png", "text/plain").
namespace QZType {
inline constexpr const char* Image = "public.image";     // any image/* file
inline constexpr const char* PDF = "com.adobe.pdf";      // application/pdf
inline constexpr const char* URL = "public.url";         // a file holding a URL (.desktop link, .url)
inline constexpr const char* MailEmail = "com.apple.mail.email";  // message/rfc822, .eml
inline constexpr const char* MailEmlx = "com.apple.mail.emlx";    // .emlx
}  // namespace QZType

// File helpers.
class QZFile {
public:
    // Whether the local file `url` exists and conforms to one of the type identifiers.
    static bool qzIsFile(const QUrl& url, const QStringList& typeIdentifiers);
    // A writable folder of this user only (mode 0700) for short-lived files; none when no such
    // folder can be had.
    static std::optional<QUrl> qzTempFolder();
    // Removes the file; errors are ignored.
    static void qzRemoveFile(const QUrl& url);
};
