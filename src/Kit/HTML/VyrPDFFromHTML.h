#pragma once

#include <QByteArray>
#include <QLocale>
#include <QPageLayout>
#include <QString>
#include <QUrl>

#include <optional>

// Prints a web page or an HTML text into PDF data with Qt WebEngine: the paper of the user's
// locale (A4, or Letter where that is the custom), margins of 10 mm, backgrounds printed.
//
// Callable from any thread. The page itself lives on the main thread; a worker waits for it,
// the main thread runs a local event loop meanwhile. A page that has not loaded and printed
// within the time limit, a network or HTTP error, or a failed print gives none and a warning
// line in the log, never a hang.
class VyrPDFFromHTML {
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    VyrPDFFromHTML() = default;

    // The page at `url`, loaded the way a browser would, its remote content included.
    std::optional<QByteArray> performWithData(const QUrl& url);
    // HTML text (a mail message's body), loaded from a private address that grants no file
    // access; nothing outside the text is fetched, so only data URLs show. None gives none.
    std::optional<QByteArray> performWithData(const std::optional<QString>& html);

    int timeoutMs() const { return timeoutMs_; }
    void setTimeoutMs(int msecs) { timeoutMs_ = msecs; }

    // Letter in the territories that use it, A4 elsewhere; portrait with 10 mm margins.
    static QPageLayout pageLayout(const QLocale& locale = QLocale());

private:
    int timeoutMs_ = kDefaultTimeoutMs;
};
