/*
 * Reads an appcast feed and picks an update from it. parse() first collects the raw items of the
 * RSS channels, then checks versions and resolves addresses, so a feed with broken XML is refused
 * as a whole. bestItem() afterwards compares the accepted items with the running version.
 */
#include "Kit/Update/Appcast.h"

#include "Kit/Update/VersionComparator.h"
#include "Kit/VyrLog.h"

#include <QXmlStreamReader>

namespace {

const QString kSparkleNamespace = QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");

// Compares the namespace address rather than the prefix, so a feed may bind any prefix to it.
bool isSparkle(const QXmlStreamReader& xml, const char* name) {
    return xml.namespaceUri() == kSparkleNamespace && xml.name() == QLatin1String(name);
}

bool isPlain(const QXmlStreamReader& xml, const char* name) {
    return xml.namespaceUri().isEmpty() && xml.name() == QLatin1String(name);
}

// Gives an empty URL for whatever is not http or https. A relative "app.deb" takes the feed's
// directory; without a base it keeps no scheme and is refused.
QUrl webAddress(const QString& text, const QUrl& base) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return QUrl();
    QUrl url = base.resolved(QUrl(trimmed));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

// Addresses stay as text here until parse() resolves them against the feed's address.
struct RawItem {
    AppcastItem item;
    QString enclosureURL;
    QString link;
    QString releaseNotesLink;
};

void readEnclosure(QXmlStreamReader& xml, RawItem& raw) {
    const QXmlStreamAttributes attributes = xml.attributes();
    raw.enclosureURL = attributes.value(QLatin1String("url")).toString();
    // A missing or non-numeric length gives 0.
    raw.item.contentLength = attributes.value(QLatin1String("length")).toLongLong();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.namespaceUri() != kSparkleNamespace) continue;
        // Filled only when still empty, so an element read before the enclosure is kept; one read
        // after it overwrites the attribute.
        if (attribute.name() == QLatin1String("version") && raw.item.version.isEmpty())
            raw.item.version = attribute.value().toString().trimmed();
        else if (attribute.name() == QLatin1String("shortVersionString") &&
                 raw.item.displayVersion.isEmpty())
            raw.item.displayVersion = attribute.value().toString().trimmed();
    }
    // Moves the reader to the enclosure's end tag. Otherwise the loop in readItem() would meet
    // that tag next and take it for the end of the item.
    xml.skipCurrentElement();
}

// Expects the reader on the item's start tag and leaves it on the end tag. Each branch must
// consume its element whole, or the loop ends early or descends into children.
RawItem readItem(QXmlStreamReader& xml) {
    RawItem raw;
    while (xml.readNextStartElement()) {
        if (isPlain(xml, "title")) {
            raw.item.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (isPlain(xml, "description")) {
            // Including child elements keeps the text of embedded markup, which would otherwise
            // raise a reader error.
            raw.item.notes = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (isPlain(xml, "link")) {
            raw.link = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (isPlain(xml, "enclosure")) {
            readEnclosure(xml, raw);
        } else if (isSparkle(xml, "version")) {
            // The item's own element wins over the enclosure's attribute.
            raw.item.version = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (isSparkle(xml, "shortVersionString")) {
            raw.item.displayVersion =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (isSparkle(xml, "releaseNotesLink")) {
            raw.releaseNotesLink = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (isSparkle(xml, "minimumSystemVersion")) {
            raw.item.minimumSystemVersion =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
    return raw;
}

}  // namespace

Appcast::Result Appcast::parse(const QByteArray& data, const QUrl& feedURL) {
    Result result;
    QXmlStreamReader xml(data);
    QList<RawItem> raws;
    bool channel = false;
    if (xml.readNextStartElement() && isPlain(xml, "rss")) {
        while (xml.readNextStartElement()) {
            if (!isPlain(xml, "channel")) {
                xml.skipCurrentElement();
                continue;
            }
            channel = true;
            while (xml.readNextStartElement()) {
                if (isPlain(xml, "item"))
                    raws.append(readItem(xml));
                else
                    xml.skipCurrentElement();
            }
        }
    }
    // Read to the end so that malformed XML after the channel is noticed too.
    while (!xml.atEnd() && !xml.hasError()) xml.readNext();
    // An XML error discards even items that were already read completely.
    if (xml.hasError() || !channel) {
        result.error = Error::NotAFeed;
        result.detail = xml.hasError() ? xml.errorString() : QStringLiteral("no RSS channel");
        return result;
    }
    if (raws.isEmpty()) {
        result.error = Error::NoItems;
        return result;
    }
    // Remembers whether any item had a valid version, to tell the two errors apart when none is
    // accepted. With one item of invalid version and one valid but without an address, the result
    // is NoWebAddress.
    bool versioned = false;
    for (RawItem& raw : raws) {
        AppcastItem& item = raw.item;
        if (!VersionComparator::isValid(item.version)) {
            VYR_LOG_WARNING(QStringLiteral("Update feed item without a valid version: '%1'").arg(item.version));
            continue;
        }
        versioned = true;
        if (item.displayVersion.isEmpty()) item.displayVersion = item.version;
        item.downloadURL = webAddress(raw.enclosureURL, feedURL);
        // The item's link stands in when the enclosure is missing or its address is refused.
        if (item.downloadURL.isEmpty()) item.downloadURL = webAddress(raw.link, feedURL);
        if (item.downloadURL.isEmpty()) {
            VYR_LOG_WARNING(QStringLiteral("Update feed item %1 without a web address").arg(item.version));
            continue;
        }
        item.releaseNotesURL = webAddress(raw.releaseNotesLink, feedURL);
        result.items.append(item);
    }
    // Skipped items cause no error as long as one item was accepted.
    if (result.items.isEmpty()) result.error = versioned ? Error::NoWebAddress : Error::InvalidVersion;
    return result;
}

// With 1.2 running and the items 1.1, 1.4 and 1.3, the first is skipped, 1.4 is taken and 1.3 does
// not replace it. Among equal versions the earliest in the list stays, as only a greater one
// replaces the best.
std::optional<AppcastItem> Appcast::bestItem(const QList<AppcastItem>& items,
                                             const QString& currentVersion) {
    std::optional<AppcastItem> best;
    for (const AppcastItem& item : items) {
        if (VersionComparator::compare(item.version, currentVersion) <= 0) continue;
        if (!best || VersionComparator::compare(item.version, best->version) > 0) best = item;
    }
    return best;
}
