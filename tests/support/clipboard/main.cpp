#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTimer>

#include <cstdio>

// Puts content on the clipboard of $DISPLAY and serves it until another program takes the
// clipboard, or for 60 s at most:
//   quillo-test-clipboard text TEXT
//   quillo-test-clipboard data MIME-TYPE FILE
// Prints "ready" once the clipboard is owned.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    auto* mime = new QMimeData;
    if (args.size() == 2 && args[0] == QLatin1String("text")) {
        mime->setText(args[1]);
    } else if (args.size() == 3 && args[0] == QLatin1String("data")) {
        QFile file(args[2]);
        if (!file.open(QIODevice::ReadOnly)) return 1;
        mime->setData(args[1], file.readAll());
    } else {
        std::fprintf(stderr, "usage: quillo-test-clipboard text TEXT | data MIME-TYPE FILE\n");
        return 2;
    }
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    QObject::connect(clipboard, &QClipboard::dataChanged, &app, [clipboard] {
        if (!clipboard->ownsClipboard()) QCoreApplication::quit();
    });
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
