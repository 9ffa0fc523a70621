/*
 * Checks PDF bytes with external programs: each query writes the data to a temporary file, runs a
 * poppler tool on it and parses its standard output. Text goes through runTool, page size and page
 * count through infoField, and the image count runs its tool directly. A missing tool, a failed
 * write, a timeout or a non-zero exit code gives an empty optional.
 */
#include "support/PopplerTools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace fixtures {

namespace {

std::optional<QByteArray> runTool(const char* tool, const QStringList& arguments,
                                  const QByteArray& pdf) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty()) return std::nullopt;
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size()) return std::nullopt;
    // Closing flushes the data so that the child process sees the whole file. The file itself
    // stays until the object is destroyed, after the process object declared below it.
    file.close();
    QProcess process;
    // The final dash makes the tool write to standard output instead of a file.
    process.start(program, QStringList(arguments) << file.fileName() << QStringLiteral("-"));
    // The wait also returns false when the program could not start, not only after 60 seconds.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// Does not use runTool, because pdfinfo takes no output argument and the added dash would be one
// too many.
std::optional<QString> infoField(const QByteArray& pdf, const QString& field) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (program.isEmpty()) return std::nullopt;
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size()) return std::nullopt;
    file.close();
    QProcess process;
    process.start(program, {file.fileName()});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return std::nullopt;
    // The colon belongs to the match, so "Pages" finds "Pages:   3" and yields "3", but does not
    // match "Page size:".
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(field + u':')) return line.mid(field.size() + 1).trimmed();
    return std::nullopt;
}

}  // namespace

std::optional<QString> pdfText(const QByteArray& pdf) {
    auto out = runTool("pdftotext", {QStringLiteral("-q"), QStringLiteral("-enc"),
                                     QStringLiteral("UTF-8")},
                       pdf);
    if (!out) return std::nullopt;
    return QString::fromUtf8(*out);
}

std::optional<QSizeF> pdfFirstPageSize(const QByteArray& pdf) {
    const auto value = infoField(pdf, QStringLiteral("Page size"));
    if (!value) return std::nullopt;
    // From "612 x 792 pts (letter)" the two groups take 612 and 792; the unit and paper name are
    // ignored.
    static const QRegularExpression size(QStringLiteral("([0-9.]+) x ([0-9.]+)"));
    const auto match = size.match(*value);
    if (!match.hasMatch()) return std::nullopt;
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

std::optional<int> pdfPageCount(const QByteArray& pdf) {
    const auto value = infoField(pdf, QStringLiteral("Pages"));
    if (!value) return std::nullopt;
    // A value that is not a number gives 0 here, not an empty optional.
    return value->toInt();
}

std::optional<int> pdfImageCount(const QByteArray& pdf) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (program.isEmpty()) return std::nullopt;
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size()) return std::nullopt;
    file.close();
    QProcess process;
    process.start(program, {QStringLiteral("-list"), file.fileName()});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return std::nullopt;
    // Two heading lines, then one line per image.
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Five non-empty lines mean three images. The lower bound keeps the count at 0 should the
    // headings be absent.
    return int(std::max<qsizetype>(0, lines.size() - 2));
}

}  // namespace fixtures
