#include "App/Update/Updater.h"
#include "Platform/StringTable.h"

#include <QApplication>
#include <QTimer>
#include <QUrl>

// The updater as the application sets it up at the end of launching, on a real display, for
// the end-to-end tests: the web site's address comes from QUILLO_TEST_WEB_SITE; "--check" also
// runs the interactive check of the menu.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Platform::StringTable::main().load(Platform::StringTable::baseLanguage);
    const QString site = qEnvironmentVariable("QUILLO_TEST_WEB_SITE");
    Updater& updater = Updater::shared();
    updater.setup(QUrl(site + QStringLiteral("/updater-macos")),
                  QUrl(site + QStringLiteral("/updater-macos-beta")));
    if (app.arguments().contains(QStringLiteral("--check")))
        QTimer::singleShot(0, &app, [&updater] { updater.checkForUpdates(false); });
    return app.exec();
}
