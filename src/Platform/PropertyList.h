#pragma once

#include <QByteArray>
#include <QVariant>

namespace Platform {

// Writer of XML property lists (the format of the platform's settings exports), so that a
// settings dump attached to a support request reads like the ones its staff know.
class PropertyList {
public:
    // The value as a whole XML property list document. Maps become <dict> with sorted keys,
    // lists <array>, bools <true/>/<false/>, whole numbers <integer>, other numbers <real>,
    // byte arrays <data> (Base64), date-times <date>; anything else its text as <string>.
    static QByteArray xml(const QVariant& value);
};

}  // namespace Platform
