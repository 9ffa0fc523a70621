#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <optional>

namespace fixtures {

// What poppler's command-line tools read from PDF data: the text (pdftotext, UTF-8), the size
// of the first page in points and the page count (pdfinfo), the number of images (pdfimages).
// None when the tool is not installed or fails.
std::optional<QString> pdfText(const QByteArray& pdf);
std::optional<QSizeF> pdfFirstPageSize(const QByteArray& pdf);
std::optional<int> pdfPageCount(const QByteArray& pdf);
std::optional<int> pdfImageCount(const QByteArray& pdf);

}  // namespace fixtures
