#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// What an input that pages are added from is. Files are told apart by their content first,
// so that a PDF named ".jpg" is still read as a PDF, and by their name and type second.
class PageSource {
public:
    enum class Kind {
        None,   // nothing pages can be made of
        Mail,   // a mail message (.eml, message/rfc822, Apple Mail's .emlx)
        Image,  // an image file of a format the engine reads
        PDF,
        Link,   // a file that holds a web address (.desktop link, .url shortcut)
    };

    // The kind of data by its first bytes alone: PDF, Image or None.
    static Kind kindOfContent(const QByteArray& head);
    // The kind of a local file: its content, else the mail, image, PDF or link types that its
    // name and type say, in this order. None for a file that does not exist or is a folder.
    static Kind kindOfFile(const QString& path);

    // The web address a link file points to; none when it holds none (or another scheme).
    static std::optional<QUrl> linkTarget(const QString& path);

    // Why image data gave no image: "the image is too large" when its size says so, else
    // "not a readable image".
    static QString imageFailureReason(const QByteArray& data);

    // Reasons an input adds nothing, the English texts being the keys of their translations.
    static constexpr const char* kEmptyFile = "the file is empty";
    static constexpr const char* kUnreadableFile = "the file cannot be read";
    static constexpr const char* kNoImage = "not a readable image";
    static constexpr const char* kImageTooLarge = "the image is too large";
    static constexpr const char* kNoPage = "no page can be made of it";
    static constexpr const char* kNoPDF = "not a readable PDF";
    static constexpr const char* kNoPages = "the PDF has no pages";
    static constexpr const char* kNoMail = "not a mail message";
    static constexpr const char* kNoMailText = "the message has no text";
    static constexpr const char* kNotPrinted = "it could not be turned into a PDF";
    static constexpr const char* kNoWebPage = "the page could not be loaded";
    static constexpr const char* kUnknownKind = "not a PDF, image or mail file";
    static constexpr const char* kNothingUsable = "nothing in it can be added";
};
