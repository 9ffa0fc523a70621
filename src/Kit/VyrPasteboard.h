#pragma once

#include "Kit/VyrPasteboardDelegate.h"

#include <QStringList>
#include <QUrl>

#include <optional>

class QMimeData;

// Reads clipboard and drop content (QMimeData) for one window and hands each item it takes
// to its delegate: URLs one by one, or the best data format with its content type.
class VyrPasteboard {
public:
    // Our own MIME type for PDF data whose page images are wanted.
    static constexpr const char* kPDFImagesMimeType = "application/x-quillo-pdf-images";

    void setDelegate(VyrPasteboardDelegate* delegate) { delegate_ = delegate; }
    VyrPasteboardDelegate* delegate() const { return delegate_; }

    // The MIME types a window accepts in drops.
    static QStringList supportedTypes();
    bool containsSupportedType(const QMimeData* mimeData) const;
    // Data first (in the order of preference), URLs when no data format was taken, and plain
    // text that is one web address (as copied from a browser's address bar) when there are
    // neither. Answers whether the delegate took any item.
    bool handlePasteboard(const QMimeData* mimeData);

    // The text as an http or https address when it is nothing else (surrounding white space
    // aside).
    static std::optional<QUrl> webAddress(const QString& text);

private:
    VyrPasteboardDelegate* delegate_ = nullptr;  // not owned
};
