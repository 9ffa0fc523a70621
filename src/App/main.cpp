#include "App/AppDelegate.h"
#include "App/ApplicationService.h"
#include "Common/ApplicationActions.h"
#include "Common/VyrApplication.h"
#include "Kit/VyrLog.h"
#include "MainWindow/DocumentController.h"

#include <QClipboard>
#include <QDir>
#include <QIcon>

#include <cstdio>

namespace {

constexpr const char* kUsage =
    "Usage: quillo [--new-document] [--import-clipboard] [FILE | URL]...\n"
    "Opens PDF files as documents; images, mail messages and web addresses each in a new document.\n"
    "A Quillo already running in this session takes the files and addresses, and this one ends.\n"
    "  --new-document      a new untitled document (a first launch opens one anyway)\n"
    "  --import-clipboard  a new document takes what the clipboard holds\n";

}  // namespace

// Starts Quillo, or hands what it was asked for to the Quillo that runs in this session.
int main(int argc, char** argv) {
    VyrApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillo"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(QUILLO_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(QUILLO_APP_ID), QIcon(QStringLiteral(":/icons/quillo.svg"))));
    // The documents decide when the application ends: a closing window may wait for its tasks.
    QApplication::setQuitOnLastWindowClosed(false);

    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (arguments.contains(QLatin1String("--version"))) {
        std::printf("Quillo %s\n", QUILLO_VERSION);
        return 0;
    }
    const LaunchRequest request = LaunchRequest::fromArguments(arguments, QDir::currentPath());

    // One Quillo per session: a second launch hands over and ends before it logs anything,
    // so that the running one's log stays whole.
    QDBusConnection bus = QDBusConnection::sessionBus();
    ApplicationService service(bus);
    if (service.claim() == ApplicationService::Claim::Taken) {
        if (ApplicationService::handOver(bus, request)) return 0;
        // It went away meanwhile, or does not answer: this one runs, as the first if it can.
        service.claim();
    }

    // Before the first line of this run.
    VyrLog::sharedObject().setLogDirectory(VyrLog::defaultLogDirectory());

    DocumentController documents;
    documents.setQuitsWhenLastDocumentCloses(true);
    std::unique_ptr<AppDelegate> delegate = VyrAppDelegate::create<AppDelegate>();
    ApplicationActions::setTarget(delegate.get());
    AppDelegate* app_delegate = delegate.get();
    QObject::connect(&service, &ApplicationService::openURLsRequested, app_delegate, &CocoaAppDelegate::openURLs);
    QObject::connect(&service, &ApplicationService::reopenRequested, app_delegate,
                     [app_delegate] { app_delegate->applicationShouldHandleReopen(true); });
    QObject::connect(&service, &ApplicationService::newDocumentRequested, &documents,
                     [&documents] { documents.newDocument(); });
    QObject::connect(&service, &ApplicationService::importRequested, app_delegate,
                     [app_delegate] { app_delegate->openService(QApplication::clipboard()->mimeData()); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, app_delegate,
                     [app_delegate] { app_delegate->applicationWillTerminate(); });

    delegate->applicationWillFinishLaunching();
    delegate->openURLs(request.urls);
    if (request.importClipboard) delegate->openService(QApplication::clipboard()->mimeData());
    delegate->applicationDidFinishLaunching();

    const int result = QApplication::exec();
    ApplicationActions::setTarget(nullptr);
    return result;
}
