#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

// Renders the application's SVG icon as a square PNG of the size given, for the hicolor
// icon theme: render-icon SOURCE.svg SIZE TARGET.png
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: render-icon SOURCE.svg SIZE TARGET.png\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const int size = QString::fromLocal8Bit(argv[2]).toInt();
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read();
    if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "render-icon: %s\n", qPrintable(reader.errorString()));
        return 1;
    }
    return 0;
}
