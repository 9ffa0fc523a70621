#pragma once

// Shared by the benchmarks that drive widgets on the corpus.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdlib>

namespace bench {

// The corpus folder: QUILLO_CORPUS_DIR, or ../shared/corpus from the source tree.
inline QString corpus() {
    const char* env = std::getenv("QUILLO_CORPUS_DIR");
    return QString::fromLocal8Bit(env ? env : QUILLO_SOURCE_DIR "/../shared/corpus");
}

// The program's arguments; before the application is made, `--dpr N` sets the device-pixel
// ratio and, unless the caller chose a platform, widgets go offscreen.
inline QStringList widgetArguments(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const int dprAt = int(args.indexOf("--dpr"));
    if (dprAt >= 0 && dprAt + 1 < args.size()) qputenv("QT_SCALE_FACTOR", args[dprAt + 1].toLatin1());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return args;
}

}  // namespace bench
