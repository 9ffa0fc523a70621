#include "App/ApplicationCommands.h"
#include "Common/ApplicationActions.h"
#include "Kit/Settings.h"
#include "MainWindow/DocumentController.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QUrl>

// Starts Quillo: the settings, one untitled document, then a document for every file named on
// the command line.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillo"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(QUILLO_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillo.svg")));
    // The documents decide when the application ends: a closing window may wait for its tasks.
    QApplication::setQuitOnLastWindowClosed(false);

    Settings::setupDefaults();
    ApplicationCommands commands;
    ApplicationActions::setTarget(&commands);

    DocumentController documents;
    documents.setQuitsWhenLastDocumentCloses(true);
    documents.openUntitledDocument();
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString& argument : arguments) {
        const QUrl url = argument.contains(QLatin1String("://"))
                             ? QUrl(argument)
                             : QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath());
        documents.openDocumentWithContentsOfURL(url);
    }
    return QApplication::exec();
}
