#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

// Times every event the main thread handles (the outermost ones only) while `timing` is set.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool timing = false;
    std::vector<double> eventMs;
    double longestMs = 0;
    int longestType = 0;
    // The main thread's own processor time: on a busy machine the wall time of an event also
    // counts the time the thread waited for a processor.
    double longestCpuMs = 0;

    std::vector<double> paintMs;  // paint events of `viewport`, nested or not
    QObject* viewport = nullptr;

    static double threadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }

    bool notify(QObject* receiver, QEvent* event) override {
        if (timing && viewport && receiver == viewport && event->type() == QEvent::Paint) {
            QElapsedTimer t;
            t.start();
            ++m_depth;
            const bool r = QApplication::notify(receiver, event);
            --m_depth;
            paintMs.push_back(double(t.nsecsElapsed()) / 1e6);
            if (m_depth == 0) eventMs.push_back(paintMs.back());
            return r;
        }
        if (!timing || m_depth > 0) {
            ++m_depth;
            const bool r = QApplication::notify(receiver, event);
            --m_depth;
            return r;
        }
        ++m_depth;
        QElapsedTimer t;
        t.start();
        const double cpuStart = threadCpuMs();
        const int type = event->type();
        const bool r = QApplication::notify(receiver, event);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const double cpu = threadCpuMs() - cpuStart;
        --m_depth;
        eventMs.push_back(ms);
        if (ms > longestMs) {
            longestMs = ms;
            longestType = type;
        }
        longestCpuMs = std::max(longestCpuMs, cpu);
        return r;
    }

private:
    int m_depth = 0;
};

}  // namespace bench
