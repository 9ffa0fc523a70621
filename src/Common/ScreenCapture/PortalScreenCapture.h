#pragma once

#include "Common/ScreenCapture/ScreenCapture.h"

#include <QDBusConnection>
#include <QVariantMap>

// The desktop portal's interactive screenshot (org.freedesktop.portal.Screenshot): the
// desktop asks the user for the area, saves the picture where it likes and answers its
// address; the file is then moved to the capture's path.
class PortalScreenCapture : public ScreenCapture {
    Q_OBJECT
public:
    explicit PortalScreenCapture(const QDBusConnection& bus, QObject* parent = nullptr);
    ~PortalScreenCapture() override;

    // Whether the bus has the desktop portal, running or ready to start.
    static bool isAvailable(const QDBusConnection& bus);

    void capture(const QString& path) override;
    QStringList arguments() const override { return arguments_; }

private slots:
    void onResponse(uint response, const QVariantMap& results);

private:
    void listen(const QString& requestPath);
    void end();

    QDBusConnection bus_;
    QString path_;
    QString requestPath_;
    QStringList arguments_;
    bool ended_ = false;
};
