/*
 * Turns a QVariant tree into XML property list text by recursion. xml() writes the document frame
 * around one writeValue() call, which picks an element by the variant's stored type and calls
 * itself for the members of maps and lists. Both write to one shared stream, so elements appear in
 * call order and a container must be closed before its caller goes on.
 */
#include "Platform/PropertyList.h"

#include <QDateTime>
#include <QStringList>
#include <QXmlStreamWriter>

#include <cmath>

namespace Platform {

namespace {

void writeValue(QXmlStreamWriter& out, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();  // QMap iterates its keys in sorted order
        out.writeStartElement("dict");
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            out.writeTextElement("key", it.key());
            writeValue(out, it.value());
        }
        out.writeEndElement();
        return;
    }
    // toList() converts a string list too, so both types share this branch.
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        out.writeStartElement("array");
        for (const QVariant& item : value.toList()) writeValue(out, item);
        out.writeEndElement();
        return;
    }
    case QMetaType::Bool:
        out.writeEmptyElement(value.toBool() ? "true" : "false");
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        out.writeTextElement("integer", QString::number(value.toLongLong()));
        return;
    // Kept apart from the signed types: 18446744073709551615 read through toLongLong() would come
    // out as -1.
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        out.writeTextElement("integer", QString::number(value.toULongLong()));
        return;
    case QMetaType::Float:
    // Seventeen significant digits bring any finite double back exactly when read; 0.1 is written
    // as 0.10000000000000001.
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (std::isnan(d)) out.writeTextElement("real", "nan");
        else if (std::isinf(d)) out.writeTextElement("real", d > 0 ? "+infinity" : "-infinity");
        else out.writeTextElement("real", QString::number(d, 'g', 17));
        return;
    }
    case QMetaType::QByteArray:
        out.writeTextElement("data", QString::fromLatin1(value.toByteArray().toBase64()));
        return;
    case QMetaType::QDateTime:
        // Converting to UTC first makes the ISO text end in Z; a local time would be written
        // without its offset.
        out.writeTextElement("date", value.toDateTime().toUTC().toString(Qt::ISODate));
        return;
    default:
        // A value with no text form, such as an invalid variant, becomes an empty string element.
        out.writeTextElement("string", value.toString());
        return;
    }
}

}  // namespace

QByteArray PropertyList::xml(const QVariant& value) {
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(-1);  // one tab per level, as the platform writes them
    out.writeStartDocument();
    out.writeDTD("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">");
    out.writeStartElement("plist");
    out.writeAttribute("version", "1.0");
    writeValue(out, value);
    out.writeEndElement();
    out.writeEndDocument();
    return bytes;
}

}  // namespace Platform
