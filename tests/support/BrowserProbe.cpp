/*
 * Registers the probe as Qt's handler for http and https when built and removes it when destroyed,
 * so QDesktopServices::openUrl reaches open() in between.
 */
#include "support/BrowserProbe.h"

#include <QDesktopServices>

namespace fixtures {

BrowserProbe::BrowserProbe() {
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

BrowserProbe::~BrowserProbe() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void BrowserProbe::open(const QUrl& url) { opened << url; }

}  // namespace fixtures
