#pragma once

#include <QByteArray>
#include <QVariantMap>

#include <optional>

namespace Platform {

// The XMP packet `xmp` with the properties that repeat entries of the information dictionary
// set to what `info` holds, so that the two agree: pdf:Producer (Producer), xmp:CreatorTool
// (Creator), xmp:ModifyDate and xmp:MetadataDate (ModDate). Properties of entries that `info`
// lacks stay as they are. None when the packet is not well-formed XML.
std::optional<QByteArray> updatedMetadata(const QByteArray& xmp, const QVariantMap& info);

}  // namespace Platform
