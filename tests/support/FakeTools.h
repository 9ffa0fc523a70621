#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

#include "support/ImageFiles.h"

namespace fixtures {

// Writes an executable shell script `name` into `folder` and answers its path. The desktop
// tools the window runs (capture tools, xdg-email, xdg-open) are played by such scripts.
inline QString writeTool(const QString& folder, const QString& name, const QString& body) {
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    file.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

// A small PNG file's bytes, as a screenshot.
inline QByteArray screenshotPng(int width = 64, int height = 48) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    return qtEncoded(image, "png");
}

// The bytes of a file, none when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a text file, none when it cannot be read.
inline QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Puts a folder first on PATH while it lives (PATH only: the tool has to be found there).
class ScopedPath {
public:
    explicit ScopedPath(const QString& folder, bool only = false) : saved_(qgetenv("PATH")) {
        qputenv("PATH", only ? folder.toLocal8Bit() : folder.toLocal8Bit() + ':' + saved_);
    }
    ~ScopedPath() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

}  // namespace fixtures
