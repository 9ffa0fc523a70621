/*
 * Writes a dll.conf and a test.conf into a temporary folder on construction, and points
 * SANE_CONFIG_DIR there only once install() is called. The destructor puts the variable back
 * before the folder, a member, is removed.
 */
#include "support/SaneTestBackend.h"

#include <QFile>

namespace fixtures {

SaneTestBackend::SaneTestBackend(const QMap<QString, QString>& options) {
    if (!dir_.isValid()) return;
    QFile dll(dir_.filePath(QStringLiteral("dll.conf")));
    if (dll.open(QIODevice::WriteOnly)) dll.write("test\n");
    // The backend's own defaults, one device, small pages at 50 dpi.
    QMap<QString, QString> lines{{"number_of_devices", "1"},  {"mode", "Gray"},
                                 {"depth", "8"},              {"resolution", "50.0"},
                                 {"test-picture", "\"Solid black\""},
                                 {"read-status-code", "\"Default\""},
                                 {"br_x", "80.0"},            {"br_y", "100.0"}};
    // A map holds one value per key, so a given option replaces the default: "mode" with "Color"
    // leaves the single line `mode Color`. Values are written as they are, quotes included.
    for (auto it = options.begin(); it != options.end(); ++it) lines[it.key()] = it.value();
    QFile test(dir_.filePath(QStringLiteral("test.conf")));
    if (test.open(QIODevice::WriteOnly))
        for (auto it = lines.begin(); it != lines.end(); ++it)
            test.write((it.key() + QLatin1Char(' ') + it.value() + QLatin1Char('\n')).toUtf8());
}

SaneTestBackend::~SaneTestBackend() {
    if (!installed_) return;
    if (previous_.isNull())
        qunsetenv("SANE_CONFIG_DIR");
    else
        qputenv("SANE_CONFIG_DIR", previous_);
}

void SaneTestBackend::install() {
    // A second call must not save this folder as the previous value.
    if (!installed_) previous_ = qgetenv("SANE_CONFIG_DIR");
    installed_ = true;
    qputenv("SANE_CONFIG_DIR", dir_.path().toLocal8Bit());
}

}  // namespace fixtures
