/*
 * Chooses how this desktop takes a screenshot and hands the caller the object that does it, not
 * yet started. The user's own command comes before what the desktop offers.
 */
#include "Common/ScreenCapture/ScreenCapture.h"

#include "Common/ScreenCapture/CommandScreenCapture.h"
#include "Common/ScreenCapture/PortalScreenCapture.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

ScreenCapture::~ScreenCapture() = default;

std::unique_ptr<ScreenCapture> ScreenCapture::forDesktop() {
    const QString command = Platform::UserDefaults::standard()
                                .stringForKey(Platform::SettingsKey::ScreenshotCommand)
                                .trimmed();
    // A setting of nothing but spaces counts as unset. The command is not checked here: a program
    // that cannot be started shows up later, as finished() without a file.
    if (!command.isEmpty()) return std::make_unique<CommandScreenCapture>(command);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (PortalScreenCapture::isAvailable(bus)) return std::make_unique<PortalScreenCapture>(bus);
    const QString tool = CommandScreenCapture::installedToolCommand();
    if (!tool.isEmpty()) return std::make_unique<CommandScreenCapture>(tool);
    // The caller must be ready for null.
    return nullptr;
}
