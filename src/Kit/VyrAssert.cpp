/*
 * Turns a failed condition into one warning of several lines, with the place and the call stack,
 * and hands it to the shared log.
 */
#include "Kit/VyrAssert.h"

#include "Kit/VyrLog.h"

#include <QFileInfo>
#include <QStringList>

#include <execinfo.h>

#include <cstdlib>

void VyrAssert::fail(const QString& message, const char* expression, const char* file,
                     unsigned line, const char* function) {
    const QString text = message.isEmpty() ? QString::fromLatin1(defaultMessage) : message;
    const QString entry = QStringLiteral("%1\n\n\tExpr:  %2\n\tFile:  <%3:%4>\n\tFunc:  %5\n\tStack: %6")
                              .arg(text, QString::fromUtf8(expression ? expression : ""),
                                   QFileInfo(QString::fromUtf8(file ? file : "")).fileName())
                              .arg(line)
                              .arg(QString::fromUtf8(function ? function : ""), callStackSymbols());
    VyrLog::sharedObject().logLevel(VyrLogLevelWarning, file, function, line, 0, entry);
}

QString VyrAssert::callStackSymbols() {
    // Callers beyond 64 frames are cut off.
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    char** symbols = ::backtrace_symbols(frames, count);
    // Without memory for the names the stack stays empty and the warning is still written.
    if (!symbols) return {};
    QStringList lines;
    // The first frame is this function.
    for (int i = 1; i < count; ++i) lines << QString::fromLocal8Bit(symbols[i]);
    // One call frees it all, as the strings lie in the same block as the array.
    std::free(symbols);
    return lines.join(u'\n');
}
