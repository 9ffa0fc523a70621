/*
 * Builds complete mail messages as raw bytes, from single-part text and HTML to multipart bodies
 * and older charsets. The messages are written with plain newlines and passed through crlf, which
 * gives them the line ends mail requires. The emlx function instead wraps a finished message that
 * the caller supplies, and leaves its bytes unchanged.
 */
#pragma once

#include <QByteArray>
#include <QBuffer>
#include <QColor>
#include <QImage>

namespace fixtures::mail {

// Mail messages as a mail program writes them, made here so that each shows one kind of body.

inline QByteArray crlf(QByteArray text) {
    // Existing CRLF pairs are reduced to LF first; otherwise the second replacement would turn
    // them into CR CR LF. Text that already has CRLF therefore comes out unchanged.
    return text.replace("\r\n", "\n").replace("\n", "\r\n");
}

// A single HTML part whose head holds a style rule; that rule is markup, not text a reader would
// see.
inline QByteArray htmlMessage() {
    return crlf(
        "From: Ada Lovelace <ada@example.org>\n"
        "To: Charles Babbage <charles@example.org>\n"
        "Subject: Notes on the engine\n"
        "Date: Tue, 05 Mar 2024 10:15:00 +0100\n"
        "MIME-Version: 1.0\n"
        "Content-Type: text/html; charset=utf-8\n"
        "Content-Transfer-Encoding: 8bit\n"
        "\n"
        "<html><head><style>p{color:#123}</style></head>"
        "<body><p>The Analytical Engine weaves algebraic patterns.</p></body></html>\n");
}

// The body contains <, > and & as literal characters, so showing it as HTML needs escaping. There
// is no MIME-Version header.
inline QByteArray plainMessage() {
    return crlf(
        "From: ada@example.org\n"
        "To: charles@example.org\n"
        "Subject: Plain words\n"
        "Date: Tue, 05 Mar 2024 10:15:00 +0100\n"
        "Content-Type: text/plain; charset=us-ascii\n"
        "\n"
        "Numbers <and> symbols & operations.\n"
        "Second line of the letter.\n");
}

// The parts differ in one word, "Plain" or "Rich", so a result tells which was chosen. In
// multipart/alternative the later part is the richer, preferred form.
inline QByteArray alternativeMessage() {
    return crlf(
        "From: ada@example.org\n"
        "To: charles@example.org\n"
        "Subject: Both kinds\n"
        "MIME-Version: 1.0\n"
        "Content-Type: multipart/alternative; boundary=\"alt\"\n"
        "\n"
        "--alt\n"
        "Content-Type: text/plain; charset=utf-8\n"
        "\n"
        "Plain version of the letter\n"
        "--alt\n"
        "Content-Type: text/html; charset=utf-8\n"
        "\n"
        "<html><body><p>Rich version of the letter</p></body></html>\n"
        "--alt--\n");
}

// The buffer writes straight into the byte array, which is encoded only after the PNG has been
// saved. The base64 text has no line breaks, so crlf cannot alter it.
inline QByteArray pngBase64(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

// HTML with an image that is a part of the message, referenced by "cid:", and one that lives
// on a server (`remoteImage`, an address the test watches).
inline QByteArray relatedMessage(const QByteArray& remoteImage = "http://127.0.0.1:9/pixel.png") {
    // The stored picture is 40 x 30 while the HTML asks for 200 x 150, five times as large each
    // way, so pixel size and displayed size can be told apart. The "cid:" address must equal the
    // Content-ID without its angle brackets.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    return crlf(
        "From: ada@example.org\n"
        "To: charles@example.org\n"
        "Subject: With a picture\n"
        "MIME-Version: 1.0\n"
        "Content-Type: multipart/related; boundary=\"rel\"; type=\"text/html\"\n"
        "\n"
        "--rel\n"
        "Content-Type: text/html; charset=utf-8\n"
        "\n"
        "<html><body><p>Diagram of the mill</p>"
        "<img src=\"cid:mill.1234@example.org\" width=\"200\" height=\"150\">"
        "<img src=\"" + remoteImage + "\" width=\"10\" height=\"10\">"
        "</body></html>\n"
        "--rel\n"
        "Content-Type: image/png\n"
        "Content-Transfer-Encoding: base64\n"
        "Content-ID: <mill.1234@example.org>\n"
        "Content-Disposition: inline\n"
        "\n" + pngBase64(image) + "\n"
        "--rel--\n");
}

// Latin-1 body in quoted-printable and a Latin-1 encoded-word subject.
inline QByteArray latin1Message() {
    // Each =XX stands for one Latin-1 byte, such as =FC for ü. In the encoded-word headers an
    // underscore means a space, whereas the quoted-printable body keeps its spaces as they are.
    return crlf(
        "From: =?ISO-8859-1?Q?J=FCrgen_M=FCller?= <juergen@example.org>\n"
        "To: ada@example.org\n"
        "Subject: =?ISO-8859-1?Q?Gr=FC=DFe_aus_K=F6ln?=\n"
        "Content-Type: text/plain; charset=ISO-8859-1\n"
        "Content-Transfer-Encoding: quoted-printable\n"
        "\n"
        "Sch=F6ne Gr=FC=DFe und vielen Dank f=FCr die Zahlen.\n");
}

// KOI8-R, a charset far from UTF-8.
inline QByteArray koi8Message() {
    // Every Cyrillic letter is one byte above 0x7F, and the sequence is not valid UTF-8, so the
    // text is readable only if the charset parameter is honoured.
    return crlf(
        "From: ivan@example.org\n"
        "To: ada@example.org\n"
        "Subject: Privet\n"
        "Content-Type: text/plain; charset=koi8-r\n"
        "Content-Transfer-Encoding: 8bit\n"
        "\n"
        "\xf0\xd2\xc9\xd7\xc5\xd4 \xcd\xc9\xd2\n");  // "Привет мир"
}

// Apple Mail's file: the byte count of the message, the message, a property list.
inline QByteArray emlx(const QByteArray& message) {
    // The count covers the message alone, taken as passed, so line ends must be settled before the
    // call. For a 500-byte message the first line starts with 500, and the property list begins
    // 500 bytes after that line. Its marker text shows up in a result only if a reader runs past
    // the count.
    return QByteArray::number(message.size()) + "       \n" + message +
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\"><dict><key>flags</key><integer>8590195713</integer>"
           "<key>subject</key><string>PLIST-ONLY-TEXT</string></dict></plist>\n";
}

inline QByteArray attachmentOnlyMessage() {
    // The only part is marked as an attachment, so there is no body text to show.
    return crlf(
        "From: ada@example.org\n"
        "To: charles@example.org\n"
        "Subject: Only a file\n"
        "MIME-Version: 1.0\n"
        "Content-Type: multipart/mixed; boundary=\"mix\"\n"
        "\n"
        "--mix\n"
        "Content-Type: application/octet-stream\n"
        "Content-Disposition: attachment; filename=\"table.bin\"\n"
        "Content-Transfer-Encoding: base64\n"
        "\n"
        "AAECAwQF\n"
        "--mix--\n");
}

}  // namespace fixtures::mail
