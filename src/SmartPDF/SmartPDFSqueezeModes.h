#pragma once

#include "SmartPDF/SmartPDFSqueezeMode.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

using SmartPDFSqueezeModeList = std::vector<SmartPDFSqueezeModePtr>;

// Three new modes, strong (72 dpi, 25 %), medium (144, 50) and low (300, 75), with localised
// titles. Every call makes new objects.
SmartPDFSqueezeModeList defaultSqueezeModes();

// The process-wide list of modes offered to the user, created with defaultSqueezeModes() on
// first use. Changed on the main thread, read from any thread: readers get a whole list, never
// one half-way through a replacement.
SmartPDFSqueezeModeList squeezeModes();
void setSqueezeModes(SmartPDFSqueezeModeList modes);
// Changes the list in place (append, remove, reorder) as one step. `change` works on a copy
// that replaces the list afterwards; it may read the list but must not change it otherwise.
void modifySqueezeModes(const std::function<void(SmartPDFSqueezeModeList&)>& change);

// The first mode of the list whose id equals `id`; nothing when there is none.
SmartPDFSqueezeModePtr squeezeMode(const QString& id);

// The JSON array of the modes' objects, in list order.
QByteArray squeezeModesJsonData(const SmartPDFSqueezeModeList& modes);
// The list from such an array; nothing when the data is not a JSON array or any one element
// is not a valid mode, with the reason in `error` when given. An empty array gives an empty
// list.
std::optional<SmartPDFSqueezeModeList> squeezeModesFromJsonData(const QByteArray& data,
                                                                 QString* error = nullptr);
