/*
 * Takes an interactive screenshot into a temporary file and adds it to the document.
 * doAddFromScreenShot() starts the capture, and either its finished signal or an early failure
 * leads to screenshotFinished(), which adds or removes the file and brings the window back to the
 * front. screenCapture_ is set while a capture runs and keeps a second one from starting.
 */
#include "MainController/MainViewController.h"

#include "Common/ScreenCapture/ScreenCapture.h"
#include "Kit/QZFile.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "Platform/Uuid.h"

#include <QFileInfo>

namespace {

// The argument list as the log has always shown it: ["-i", "-tpng", "/path"].
QString argumentText(const QStringList& arguments) {
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted << QLatin1Char('"') + argument + QLatin1Char('"');
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

void MainViewController::doAddFromScreenShot() {
    VYR_LOG_INFO(QStringLiteral("Manual start taking screenshot"));
    if (screenCapture_) return;  // one at a time
    QWidget* window = this->window();
    // window() gives the widget itself when it has no parent window, hence the second test: only a
    // separate enclosing window is lowered.
    if (window && window != this &&
        Platform::UserDefaults::standard().boolForKey(Platform::SettingsKey::ScreenshotOrderOut))
        window->lower();

    const std::optional<QUrl> folder = QZFile::qzTempFolder();
    if (!folder) {
        VYR_LOG_WARNING(QStringLiteral("No temporary folder for the screenshot"));
        showStatusMessage(lc(QStringLiteral("The screenshot could not be taken.")));
        // The empty path means there is no file to add or remove, but the window lowered above is
        // still raised again and the commands are revalidated.
        screenshotFinished({}, {});
        return;
    }
    const QString path = folder->toLocalFile() + QLatin1Char('/') + Platform::Uuid::newString() +
                         QStringLiteral("-capture.png");
    std::unique_ptr<ScreenCapture> capture = ScreenCapture::forDesktop();
    if (!capture) {
        VYR_LOG_WARNING(QStringLiteral("No screen capture tool is installed"));
        showStatusMessage(lc(QStringLiteral("No screenshot tool is installed.")));
        screenshotFinished(path, {});
        return;
    }
    screenCapture_ = capture.release();
    // The controller becomes the owner, so a capture still running is deleted with it.
    screenCapture_->setParent(this);
    // Connected before capture() is called, so that a capture that ends at once is not missed.
    connect(screenCapture_, &ScreenCapture::finished, this,
            [this, path] { screenshotFinished(path, screenCapture_->arguments()); });
    emit toolbarValidationRequested();
    screenCapture_->capture(path);
}

void MainViewController::screenshotFinished(const QString& path, const QStringList& arguments) {
    if (screenCapture_) {
        VYR_LOG_INFO(QStringLiteral("ScreenCapture done. ") + argumentText(arguments));
        // This runs inside the object's own finished signal, so it must not be deleted before
        // control returns to the event loop.
        screenCapture_->deleteLater();
        screenCapture_ = nullptr;
    }
    if (!path.isEmpty()) {
        // A cancelled capture leaves no file, or an empty one: nothing to add.
        if (QFileInfo(path).size() > 0 && addFromURL(QUrl::fromLocalFile(path))) {
            // The add task reads the file when it runs; the file goes once that is done.
            addBarrierTask(QStringLiteral("Remove Screenshot"),
                           [path](Task&) { QZFile::qzRemoveFile(QUrl::fromLocalFile(path)); });
        } else {
            QZFile::qzRemoveFile(QUrl::fromLocalFile(path));
        }
    }
    if (QWidget* window = this->window()) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    emit toolbarValidationRequested();
}
