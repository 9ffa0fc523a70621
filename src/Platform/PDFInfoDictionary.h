#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QVariantMap>

class QPDF;
class QPDFObjectHandle;

namespace Platform {

// The keys of the document attributes the engine reads and writes.
inline constexpr const char* PDFDocumentTitleAttribute = "Title";
inline constexpr const char* PDFDocumentAuthorAttribute = "Author";
inline constexpr const char* PDFDocumentCreatorAttribute = "Creator";
inline constexpr const char* PDFDocumentProducerAttribute = "Producer";

// An information entry that is neither text, a date, a number nor a flag (a name, an array,
// a dictionary), kept in PDF syntax so that it is written back as it was read.
struct PDFRawValue {
    QByteArray syntax;
    bool operator==(const PDFRawValue& other) const { return syntax == other.syntax; }
};

// The information dictionary as attributes: text as QString, dates (D:...) as QDateTime,
// numbers, flags, anything else as PDFRawValue. Keys without the leading slash.
QVariantMap readInfoDictionary(QPDF& pdf);
// Replaces the trailer's information dictionary of `pdf` with `info` (none when empty).
void writeInfoDictionary(QPDF& pdf, const QVariantMap& info);

}  // namespace Platform

Q_DECLARE_METATYPE(Platform::PDFRawValue)
