/*
 * Sends lines to standard output and, while a capture is registered, to that capture's list as
 * well. The global mutex guards the registration and each capture's own mutex its list;
 * writeLine() takes them in that order.
 */
#include "SmartPDF/SmartPDFOutput.h"

#include <cstdio>

namespace {

std::mutex g_captureMutex;
SmartPDFOutput::Capture* g_capture = nullptr;

}  // namespace

void SmartPDFOutput::writeLine(const QString& line) {
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);

    // Held through the append: the destructor needs it too, so a capture cannot vanish mid-line.
    std::lock_guard lock(g_captureMutex);
    if (g_capture) {
        std::lock_guard inner(g_capture->m_mutex);
        g_capture->m_lines.append(line);
    }
}

SmartPDFOutput::Capture::Capture() {
    std::lock_guard lock(g_captureMutex);
    g_capture = this;
}

SmartPDFOutput::Capture::~Capture() {
    std::lock_guard lock(g_captureMutex);
    // If B registered after A, destroying A leaves B registered.
    if (g_capture == this) g_capture = nullptr;
}

QStringList SmartPDFOutput::Capture::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

void SmartPDFOutput::Capture::clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

int SmartPDFOutput::Capture::count(const QString& line, bool prefix) const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const QString& l : m_lines)
        if (prefix ? l.startsWith(line) : l == line) ++n;
    return n;
}
