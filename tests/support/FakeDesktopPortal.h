#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace fixtures {

// The parts of the desktop portal (org.freedesktop.portal.Desktop) that the window uses, on
// a bus connection it is given (a PrivateSessionBus): the interactive Screenshot and OpenURI's
// OpenFile. Each call is answered like the real portal does, with a Response signal on the
// request object named after the caller and its handle token.
class FakeDesktopPortal : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    struct Call {
        QString method;       // "Screenshot" or "OpenFile"
        QString requestPath;  // where the answer went
        QVariantMap options;
        QByteArray fileContent;  // OpenFile: what the descriptor passed read
    };

    explicit FakeDesktopPortal(QDBusConnection connection);
    ~FakeDesktopPortal() override;

    bool isValid() const { return valid_; }
    const std::vector<Call>& calls() const { return calls_; }
    bool waitForCalls(size_t count, int timeoutMs = 10000) const;

    // How Screenshot answers: the PNG it "takes" (saved in a file of the portal's own
    // choosing, in `folder`), or none for a user who cancels.
    void setScreenshot(const QByteArray& png, const QString& folder) {
        png_ = png;
        folder_ = folder;
    }
    // Where the last screenshot was saved.
    QString savedScreenshot() const { return saved_; }

    // The portal's methods, called by its interface adaptors while the call is delivered.
    QDBusObjectPath screenshot(const QVariantMap& options);
    QDBusObjectPath openFile(const QDBusUnixFileDescriptor& fd, const QVariantMap& options);

private:
    QString requestPath(const QString& caller, const QVariantMap& options) const;
    void respond(const QString& requestPath, uint response, const QVariantMap& results);

    QDBusConnection connection_;
    bool valid_ = false;
    std::vector<Call> calls_;
    QByteArray png_;
    QString folder_;
    QString saved_;
    int requests_ = 0;
};

}  // namespace fixtures
