#pragma once

// Shared by the benchmarks that scroll a widget from the top to the bottom.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// Moves `bar` to its end, `step` pixels every 16 ms (a frame), with the event loop running and
// `timing` set meanwhile; answers the seconds it took.
inline double scrollToTheEnd(QScrollBar* bar, int step, bool& timing) {
    QTimer tick;
    QElapsedTimer wall;
    wall.start();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (bar->value() >= bar->maximum()) {
            tick.stop();
            timing = false;
            QCoreApplication::exit(0);
            return;
        }
        bar->setValue(bar->value() + step);
    });
    timing = true;
    tick.start(16);
    QCoreApplication::exec();
    return double(wall.elapsed()) / 1000;
}

// The 99th percentile of `values`, which it sorts; 0 when there are none.
inline double percentile99(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[size_t(double(values.size() - 1) * 0.99)];
}

}  // namespace bench
