/*
 * Reads the text a crashed process left behind and turns it into a fatal event. parse splits the
 * text into key lines, frame addresses, symbol lines and the memory map; event then builds the
 * result, calling exception to name the signal and symbolize the frames. Symbolizing works from
 * the saved map, since the addresses belong to the crashed process and not to the one reading
 * them.
 */
#include "Kit/Crash/CrashReport.h"

#include "Kit/Crash/CrashSymbolizer.h"

#include <QList>

#include <csignal>

std::optional<CrashReport> CrashReport::parse(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || !lines[0].startsWith("quillo-crash ")) return std::nullopt;
    CrashReport report;
    qsizetype i = 1;
    int frameCount = 0;
    for (; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        // The key ends at the first space and the rest is the value, so values may contain spaces;
        // a line without a space is a key with an empty value. Unknown keys are skipped.
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = space < 0 ? line : line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        if (key == "signal") report.signal = value.toInt();
        else if (key == "code") report.code = value.toInt();
        else if (key == "address") report.address = value.toULongLong(nullptr, 16);
        else if (key == "time") report.time = QDateTime::fromSecsSinceEpoch(value.toLongLong(), Qt::UTC);
        else if (key == "release") report.release = QString::fromUtf8(value);
        else if (key == "environment") report.environment = QString::fromUtf8(value);
        else if (key == "exception") report.exceptionText = QString::fromUtf8(value);
        else if (key == "frames") {
            frameCount = value.toInt();
            break;
        }
    }
    // A signal of 0 means that the line was absent or not a number, and running off the end means
    // that no "frames" line came. A text cut short after that line still gives a report with what
    // was read.
    if (report.signal == 0 || i >= lines.size()) return std::nullopt;
    ++i;
    for (int f = 0; f < frameCount && i < lines.size(); ++f, ++i) {
        bool ok = false;
        const std::uint64_t address = lines[i].toULongLong(&ok, 16);
        // Stopping without advancing leaves i on this line, so a count larger than the frames
        // present still finds "symbols" or "maps" next.
        if (!ok) break;
        report.frames.push_back(address);
    }
    if (i < lines.size() && lines[i] == "symbols") {
        for (++i; i < lines.size() && lines[i] != "maps"; ++i)
            report.symbols << QString::fromUtf8(lines[i]);
    }
    if (i < lines.size() && lines[i] == "maps") {
        // The rest of the file, as written.
        qsizetype at = text.indexOf("\nmaps\n");
        // Skips the six bytes of the marker: a newline, "maps" and another newline.
        if (at >= 0) report.maps = text.mid(at + 6);
    }
    return report;
}

QString CrashReport::signalName(int signal) {
    switch (signal) {
    case SIGSEGV: return QStringLiteral("SIGSEGV");
    case SIGBUS: return QStringLiteral("SIGBUS");
    case SIGILL: return QStringLiteral("SIGILL");
    case SIGFPE: return QStringLiteral("SIGFPE");
    case SIGABRT: return QStringLiteral("SIGABRT");
    // Other signals keep their number, so 31 gives "SIG31".
    default: return QStringLiteral("SIG%1").arg(signal);
    }
}

QString CrashReport::signalDescription(int signal) {
    switch (signal) {
    case SIGSEGV: return QStringLiteral("Segmentation fault");
    case SIGBUS: return QStringLiteral("Bus error");
    case SIGILL: return QStringLiteral("Illegal instruction");
    case SIGFPE: return QStringLiteral("Floating-point exception");
    case SIGABRT: return QStringLiteral("Aborted");
    default: return QStringLiteral("Signal %1").arg(signal);
    }
}

namespace {

// "/path/lib.so(symbol+0x1a) [0x7f...]" -> "symbol", demangled.
QString functionOfSymbolLine(const QString& line) {
    const qsizetype open = line.indexOf(u'(');
    if (open < 0) return {};
    qsizetype end = line.indexOf(u'+', open);
    const qsizetype close = line.indexOf(u')', open);
    if (end < 0 || (close >= 0 && close < end)) end = close;
    // Covers "lib.so(+0x1a)", where nothing stands between the parenthesis and the plus, and a
    // line with neither plus nor closing parenthesis, where end is -1.
    if (end <= open + 1) return {};
    return demangledName(line.mid(open + 1, end - open - 1).toUtf8().constData());
}

}  // namespace

CrashException CrashReport::exception() const {
    CrashException e;
    e.type = signalName(signal);
    e.value = signalDescription(signal);
    // Only these two get the address, as in "Segmentation fault at 0x10" for address 16.
    if (signal == SIGSEGV || signal == SIGBUS)
        e.value += QStringLiteral(" at 0x%1").arg(address, 0, 16);
    if (!exceptionText.isEmpty()) e.value += QStringLiteral(" (uncaught exception %1)").arg(exceptionText);
    e.mechanism = QStringLiteral("signalhandler");
    e.handled = false;

    const CrashSymbolizer symbolizer(CrashSymbolizer::parseMaps(maps));
    for (size_t i = 0; i < frames.size(); ++i) {
        CrashFrame frame;
        frame.address = frames[i];
        symbolizer.symbolize(frame, i > 0);
        // Symbol lines pair with frames by index and serve as a fallback; there may be fewer of
        // them than frames.
        if (frame.function.isEmpty() && qsizetype(i) < symbols.size())
            frame.function = functionOfSymbolLine(symbols[qsizetype(i)]);
        e.frames.push_back(std::move(frame));
    }
    return e;
}

CrashEvent CrashReport::event() const {
    CrashEvent event;
    event.eventId = CrashEvent::newEventId();
    // A report without a time line leaves the time invalid, and the event is then dated now.
    event.timestamp = time.isValid() ? time : QDateTime::currentDateTimeUtc();
    event.level = CrashLevel::Fatal;
    event.release = release;
    event.environment = environment;
    event.exception = exception();
    return event;
}
