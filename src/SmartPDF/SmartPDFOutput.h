#pragma once

#include <QString>
#include <QStringList>

#include <mutex>

// The engine's diagnostic lines, written whole to standard output so that lines of several
// threads do not mix. A Capture also collects them, for tests that check what was written.
class SmartPDFOutput {
public:
    static void writeLine(const QString& line);

    // Collects every line written while it lives (one capture at a time).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        QStringList lines() const;
        void clear();
        // How many lines equal `line`, or begin with it when `prefix` is set.
        int count(const QString& line, bool prefix = false) const;

    private:
        friend class SmartPDFOutput;
        mutable std::mutex m_mutex;
        QStringList m_lines;
    };
};
