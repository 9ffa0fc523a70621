#pragma once

#include <QLocale>
#include <QString>

namespace Platform {

// The number of words in `text` by ICU's word segmentation for `locale`: runs of letters,
// numbers, kana or ideographs count, spaces and punctuation between them do not. Languages
// written without spaces (Thai, Japanese, Chinese) are split by ICU's dictionaries.
qsizetype wordCount(const QString& text, const QLocale& locale = QLocale());

}  // namespace Platform
