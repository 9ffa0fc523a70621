#pragma once

#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace fixtures {

// A SANE configuration folder in which only the library's `test` backend is enabled, with
// the given lines of its test.conf ("source", "read-status-code", ...) over its usual ones.
// `install()` points SANE_CONFIG_DIR of this process at it; a program the test starts gets
// `folder()` as its SANE_CONFIG_DIR.
class SaneTestBackend {
public:
    explicit SaneTestBackend(const QMap<QString, QString>& options = {});
    ~SaneTestBackend();

    bool isValid() const { return dir_.isValid(); }
    QString folder() const { return dir_.path(); }
    void install();

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool installed_ = false;
};

}  // namespace fixtures
