/*
 * Looks up texts in the main string table and fills printf-like formats. The plain look-ups all go
 * through localizedString(). localizedFormat() copies the looked-up text character by character
 * and, at a '%' that is not doubled, has parseConversion() measure the conversion and render()
 * turn its argument into text.
 */
#include "Platform/Localized.h"

#include "Platform/StringTable.h"

#include <QLocale>

namespace Platform {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// One conversion of a format, from its '%' on.
struct Conversion {
    qsizetype length = 0;  // characters taken from the format
    int position = 0;      // 1-based argument position, 0 for the next one
    int precision = -1;
    QChar kind;            // '@', 'd', 'f', ... or null when not understood
};

// The length stays 0 and the kind null unless a known letter ends the conversion, so a width as in
// "%5d" is not understood. "%2$.1f" gives position 2, precision 1, kind 'f' and length 6.
Conversion parseConversion(const QString& format, qsizetype start) {
    Conversion c;
    qsizetype i = start + 1;
    qsizetype digitsEnd = i;
    while (digitsEnd < format.size() && isDigit(format[digitsEnd])) ++digitsEnd;
    // Digits are a position only when '$' follows them; otherwise i stays just behind the '%'.
    if (digitsEnd > i && digitsEnd < format.size() && format[digitsEnd] == u'$') {
        c.position = format.mid(i, digitsEnd - i).toInt();
        i = digitsEnd + 1;
    }
    if (i < format.size() && format[i] == u'.') {
        qsizetype end = i + 1;
        while (end < format.size() && isDigit(format[end])) ++end;
        c.precision = format.mid(i + 1, end - i - 1).toInt();
        i = end;
    }
    while (i < format.size() && QStringView(u"hlqzt").contains(format[i])) ++i;
    if (i < format.size() && QStringView(u"@diufFeEgG").contains(format[i])) {
        c.kind = format[i];
        c.length = i - start + 1;
    }
    return c;
}

QString render(const Conversion& c, const QVariant& value, const QLocale& locale) {
    const char kind = char(c.kind.unicode());
    switch (kind) {
    case '@':
        return value.toString();
    case 'd':
    case 'i':
        return QString::number(value.toLongLong());
    case 'u':
        return QString::number(value.toULongLong());
    default: {
        const char form = (kind == 'F') ? 'f' : kind;
        return locale.toString(value.toDouble(), form, c.precision < 0 ? 6 : c.precision);
    }
    }
}

}  // namespace

QString localizedString(const QString& key) {
    return StringTable::main().text(key);
}

QString localized(const QString& key) {
    return localizedString(key);
}

QString localized(const QString& key, const QString& fallback) {
    const QString text = localizedString(key);
    return text == key ? fallback : text;
}

QString localizedFormat(const QString& key, const QVariantList& arguments) {
    const QString format = localizedString(key);
    QLocale locale;
    // Reals are written without thousands separators, so 1234.5 keeps its four leading digits
    // together.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString result;
    result.reserve(format.size());
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            result += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            result += u'%';
            ++i;
            continue;
        }
        const Conversion c = parseConversion(format, i);
        // Only the '%' is copied here; the characters after it come through the loop as plain
        // text.
        if (c.kind.isNull()) {
            result += format[i];
            continue;
        }
        // A positional conversion leaves next alone: in "%2$@ %@" the second conversion takes
        // argument 0.
        const int index = c.position > 0 ? c.position - 1 : next++;
        if (index < arguments.size()) result += render(c, arguments[index], locale);
        // The loop's own ++i steps over the last character of the conversion.
        i += c.length - 1;
    }
    return result;
}

}  // namespace Platform
