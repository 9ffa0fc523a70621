/*
 * Translates between the trailer's /Info dictionary and a QVariantMap. Reading chooses the Qt type
 * by the PDF type of each entry, with strings that parse as dates becoming QDateTime; writing
 * chooses the PDF type by the type the QVariant holds. Values without a Qt counterpart travel as
 * PDF syntax and are parsed again on writing. Entries that come out as null are dropped in both
 * directions.
 */
#include "Platform/PDFInfoDictionary.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QUtil.hh>

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace Platform {
namespace {

// "D:YYYYMMDDHHmmSSOHH'mm'" with every part after the year optional.
QDateTime parseDate(const QString& text) {
    // Groups 1 to 6 are the date and time parts, 7 is the sign or Z, 8 and 9 are the offset's
    // hours and minutes.
    static const QRegularExpression re(
        R"(^D:(\d{4})(\d{2})?(\d{2})?(\d{2})?(\d{2})?(\d{2})?([Zz+\-])?(\d{2})?'?(\d{2})?'?$)");
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return {};
    // A missing part takes its fallback: "D:2021" becomes 1 January 2021, 00:00:00.
    auto part = [&](int i, int fallback) {
        return m.captured(i).isEmpty() ? fallback : m.captured(i).toInt();
    };
    const QDate date(part(1, 0), part(2, 1), part(3, 1));
    const QTime time(part(4, 0), part(5, 0), part(6, 0));
    // A part out of range, such as month 13, gives an invalid result, and toVariant() then keeps
    // the entry as text.
    if (!date.isValid() || !time.isValid()) return {};
    const QString sign = m.captured(7);
    // No zone means local time, which formatDate() writes without a zone again.
    if (sign.isEmpty()) return QDateTime(date, time);
    // In seconds: +05'30' is (5 * 60 + 30) * 60 = 19800. Z has no digits after it and gives 0.
    int offset = (part(8, 0) * 60 + part(9, 0)) * 60;
    if (sign == "-") offset = -offset;
    return QDateTime(date, time, QTimeZone(offset));
}

// The zone is written for values that are not local time: an offset of -16200 seconds is 270
// minutes and gives "-04'30'".
std::string formatDate(const QDateTime& value) {
    QString text = "D:" + value.toString("yyyyMMddHHmmss");
    if (value.timeSpec() != Qt::LocalTime) {
        const int offset = value.offsetFromUtc();
        if (offset == 0) {
            text += "Z";
        } else {
            const int minutes = std::abs(offset) / 60;
            text += QString("%1%2'%3'")
                        .arg(offset < 0 ? "-" : "+")
                        .arg(minutes / 60, 2, 10, QChar('0'))
                        .arg(minutes % 60, 2, 10, QChar('0'));
        }
    }
    return text.toStdString();
}

QVariant toVariant(QPDFObjectHandle value) {
    if (value.isString()) {
        const QString text = QString::fromStdString(value.getUTF8Value());
        if (text.startsWith("D:")) {
            const QDateTime date = parseDate(text);
            if (date.isValid()) return date;
        }
        return text;
    }
    if (value.isBool()) return value.getBoolValue();
    if (value.isInteger()) return qlonglong(value.getIntValue());
    if (value.isReal()) return value.getNumericValue();
    if (value.isNull()) return {};
    // Resolved, so that an indirect entry yields its content and not just a reference to it.
    return QVariant::fromValue(PDFRawValue{QByteArray::fromStdString(value.unparseResolved())});
}

QPDFObjectHandle toObject(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        return QPDFObjectHandle::newUnicodeString(value.toString().toStdString());
    case QMetaType::QDateTime:
        return QPDFObjectHandle::newString(formatDate(value.toDateTime()));
    case QMetaType::Bool:
        return QPDFObjectHandle::newBool(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QPDFObjectHandle::newInteger(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QPDFObjectHandle::newReal(value.toDouble(), 6);
    default:
        break;
    }
    // Syntax that does not parse becomes null, which writeInfoDictionary() leaves out.
    if (value.canConvert<PDFRawValue>() && value.userType() == qMetaTypeId<PDFRawValue>()) {
        try {
            return QPDFObjectHandle::parse(value.value<PDFRawValue>().syntax.toStdString());
        } catch (std::exception&) {
            return QPDFObjectHandle::newNull();
        }
    }
    if (value.canConvert<QString>())
        return QPDFObjectHandle::newUnicodeString(value.toString().toStdString());
    return QPDFObjectHandle::newNull();
}

}  // namespace

QVariantMap readInfoDictionary(QPDF& pdf) {
    QVariantMap info;
    QPDFObjectHandle dict = pdf.getTrailer().getKey("/Info");
    if (!dict.isDictionary()) return info;
    for (const auto& [key, value] : dict.ditems()) {
        QVariant v = toVariant(value);
        // The key loses its leading slash here and gets it back in writeInfoDictionary(). A null
        // entry gives an invalid QVariant and is skipped.
        if (v.isValid()) info.insert(QString::fromStdString(key.substr(1)), v);
    }
    return info;
}

void writeInfoDictionary(QPDF& pdf, const QVariantMap& info) {
    QPDFObjectHandle trailer = pdf.getTrailer();
    if (info.isEmpty()) {
        trailer.removeKey("/Info");
        return;
    }
    // Built from nothing, so entries of the old dictionary that `info` lacks are gone afterwards.
    QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
    for (auto it = info.begin(); it != info.end(); ++it) {
        QPDFObjectHandle value = toObject(it.value());
        if (!value.isNull()) dict.replaceKey("/" + it.key().toStdString(), value);
    }
    trailer.replaceKey("/Info", pdf.makeIndirectObject(dict));
}

}  // namespace Platform
