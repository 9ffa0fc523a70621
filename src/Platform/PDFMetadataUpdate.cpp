/*
 * Copies an XMP packet token by token from a stream reader to a stream writer, leaving out the
 * properties that are to change and adding them in one new description at the end of the RDF
 * element. propertiesOf() makes the list of new values from the information dictionary, and
 * replaced() checks the packet's properties against it. `path` holds the open elements, so that a
 * property is recognised by its parent and not by its name alone.
 */
#include "Platform/PDFMetadataUpdate.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

namespace Platform {
namespace {

// Names are compared by these namespace URIs, since a packet may bind them to any prefix.
const QString kRdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
const QString kPdf = QStringLiteral("http://ns.adobe.com/pdf/1.3/");
const QString kXmp = QStringLiteral("http://ns.adobe.com/xap/1.0/");

struct Property {
    QString ns;
    QString prefix;  // the one our own description declares
    QString name;
    QString value;
};

// An entry that is missing or of another type adds nothing to the list, so the packet's own
// property is then copied unchanged.
std::vector<Property> propertiesOf(const QVariantMap& info) {
    std::vector<Property> result;
    auto text = [&](const char* key) {
        const QVariant v = info.value(key);
        return v.typeId() == QMetaType::QString ? std::optional<QString>(v.toString())
                                                : std::nullopt;
    };
    if (auto producer = text("Producer")) result.push_back({kPdf, "pdf", "Producer", *producer});
    if (auto creator = text("Creator")) result.push_back({kXmp, "xmp", "CreatorTool", *creator});
    const QVariant modified = info.value("ModDate");
    if (modified.typeId() == QMetaType::QDateTime && modified.toDateTime().isValid()) {
        QDateTime date = modified.toDateTime();
        // Qt writes local time in ISO format without an offset; as an offset time it ends in one,
        // such as "+02:00".
        if (date.timeSpec() == Qt::LocalTime) date = date.toOffsetFromUtc(date.offsetFromUtc());
        const QString iso = date.toString(Qt::ISODate);
        // One date sets two properties, so both are also removed from the old descriptions.
        result.push_back({kXmp, "xmp", "ModifyDate", iso});
        result.push_back({kXmp, "xmp", "MetadataDate", iso});
    }
    return result;
}

bool replaced(const std::vector<Property>& properties, QStringView ns, QStringView name) {
    for (const Property& p : properties)
        if (p.ns == ns && p.name == name) return true;
    return false;
}

}  // namespace

std::optional<QByteArray> updatedMetadata(const QByteArray& xmp, const QVariantMap& info) {
    const std::vector<Property> properties = propertiesOf(info);
    QXmlStreamReader reader(xmp);
    QByteArray result;
    QXmlStreamWriter writer(&result);
    // Where the reader stands: the element path as namespace and local name.
    std::vector<std::pair<QString, QString>> path;
    bool added = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            // A packet without an XML declaration reports no version and gets no declaration.
            if (!reader.documentVersion().isEmpty())
                writer.writeStartDocument(reader.documentVersion().toString());
            break;
        case QXmlStreamReader::StartElement: {
            // The current element is not on `path` yet, so back() is its parent. Only direct
            // children of a description are properties to replace; the same name deeper inside a
            // structure is copied.
            const bool inDescription = !path.empty() && path.back().first == kRdf &&
                                       path.back().second == QLatin1String("Description");
            if (inDescription && replaced(properties, reader.namespaceUri(), reader.name())) {
                // This also consumes the matching end tag, so `path` and the writer see neither
                // the start nor the end and stay balanced.
                reader.skipCurrentElement();  // ours comes instead
                break;
            }
            writer.writeStartElement(reader.qualifiedName().toString());
            // The reader reports namespace declarations apart from the attributes. They must be
            // carried over, because names are written with the prefixes they had.
            for (const QXmlStreamNamespaceDeclaration& d : reader.namespaceDeclarations()) {
                if (d.prefix().isEmpty())
                    writer.writeDefaultNamespace(d.namespaceUri().toString());
                else
                    writer.writeNamespace(d.namespaceUri().toString(), d.prefix().toString());
            }
            const bool description = reader.namespaceUri() == kRdf &&
                                     reader.name() == QLatin1String("Description");
            // XMP also allows simple properties as attributes of the description; left in place,
            // they would contradict the new elements.
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                if (description && replaced(properties, a.namespaceUri(), a.name())) continue;
                writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            }
            // Pushed only for elements that were written, to be popped at their end tag.
            path.emplace_back(reader.namespaceUri().toString(), reader.name().toString());
            break;
        }
        case QXmlStreamReader::EndElement:
            // Here back() is the element being closed, as it is popped further down. The new
            // description is therefore written as the last child, just before the closing tag, and
            // `added` limits it to the first RDF element.
            if (!path.empty() && path.back().first == kRdf && path.back().second == "RDF" &&
                !added && !properties.empty()) {
                // Takes over the prefix the packet uses for RDF: "rdf" gives "rdf:Description".
                const QString rdf = reader.prefix().isEmpty() ? QString()
                                                              : reader.prefix().toString() + ":";
                writer.writeStartElement(rdf + "Description");
                writer.writeAttribute(rdf + "about", "");
                // Declared on the new element itself, since the packet may lack these prefixes at
                // this point or bind them to something else.
                writer.writeNamespace(kPdf, "pdf");
                writer.writeNamespace(kXmp, "xmp");
                for (const Property& p : properties)
                    writer.writeTextElement(p.prefix + ":" + p.name, p.value);
                writer.writeEndElement();
                added = true;
            }
            writer.writeEndElement();
            if (!path.empty()) path.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else
                writer.writeCharacters(reader.text().toString());
            break;
        case QXmlStreamReader::Comment: writer.writeComment(reader.text().toString()); break;
        case QXmlStreamReader::ProcessingInstruction:
            writer.writeProcessingInstruction(reader.processingInstructionTarget().toString(),
                                              reader.processingInstructionData().toString());
            break;
        case QXmlStreamReader::DTD: writer.writeDTD(reader.text().toString()); break;
        case QXmlStreamReader::EntityReference:
            writer.writeEntityReference(reader.name().toString());
            break;
        default: break;
        }
    }
    // Malformed XML ends the loop early with half a packet in `result`, which is dropped here.
    if (reader.hasError()) return std::nullopt;
    return result;
}

}  // namespace Platform
