/*
 * Shares the document by writing a copy of it to a temporary file and passing that path on by
 * e-mail, to another application or to the clipboard. Each of these commands goes through share(),
 * which calls writeSharedCopy() and stops with a status message when no copy could be made. The
 * copy is written anew for each command, so it holds the document as it is at that moment.
 */
#include "MainController/MainViewController.h"

#include "Common/Sharing/DocumentSharing.h"
#include "Kit/QZFile.h"
#include "Kit/QZLocalize.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "MainWindow/SmartDocument.h"
#include "Platform/Uuid.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSaveFile>

// Null when no object is set, when the object has been destroyed, as the pointer to it is guarded,
// or when it is of another type.
SmartDocument* MainViewController::smartDocument() const {
    return qobject_cast<SmartDocument*>(representedObject());
}

void MainViewController::buildShareMenu() {
    shareMenu_ = new QMenu(this);
    shareMenu_->setObjectName(QStringLiteral("shareMenu"));
    const std::pair<const char*, void (MainViewController::*)()> items[] = {
        {"E-Mail", &MainViewController::doShareByMail},
        {"Open With Another Application...", &MainViewController::doShareWithApplication},
        {"Copy File", &MainViewController::doShareCopyFile},
    };
    for (const auto& [text, slot] : items) {
        // The base-language text: localize() turns it into the user's each time.
        QAction* action = shareMenu_->addAction(QString::fromLatin1(text));
        connect(action, &QAction::triggered, this, slot);
    }
}

void MainViewController::doShare() {
    VYR_LOG_INFO(QStringLiteral("Manual share"));
    if (!smartDocument()) return;
    QZLocalize::localize(shareMenu_);
    shareMenu_->popup(QCursor::pos());
}

std::optional<QString> MainViewController::writeSharedCopy() {
    SmartDocument* document = smartDocument();
    // Without a SmartDocument the bytes come from the manager, and the name ends up as the
    // localised "Untitled".
    const std::optional<QByteArray> data =
        document ? document->dataOfType() : manager()->documentData();
    if (!data || data->isEmpty()) return std::nullopt;

    // A folder of its own keeps the document's name; the name cannot leave it.
    QString name = document ? document->displayName() : QString();
    // A slash would be read as a folder separator, and leading dots would hide the file or form
    // "..". For example, "../a" becomes "..-a", then "-a", and is written as "-a.pdf".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    if (name.trimmed().isEmpty()) name = lc(QStringLiteral("Untitled"));
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) name += QStringLiteral(".pdf");
    const std::optional<QUrl> temporary = QZFile::qzTempFolder();
    if (!temporary) return std::nullopt;
    const QString folder =
        temporary->toLocalFile() + QStringLiteral("/share-") + Platform::Uuid::newString();
    // mkdir() fails when the folder exists already, so a folder left by an earlier share is not
    // reused.
    if (!QDir().mkdir(folder)) return std::nullopt;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSaveFile file(folder + QLatin1Char('/') + name);
    // The tests run in order: a failed open or a short write skips commit(), and QSaveFile then
    // puts no file under the final name.
    if (!file.open(QIODevice::WriteOnly) || file.write(*data) != data->size() || !file.commit()) {
        VYR_LOG_WARNING(QStringLiteral("Cannot write the shared copy: ") + file.errorString());
        return std::nullopt;
    }
    return file.fileName();
}

void MainViewController::share(
    const std::function<void(const QString&, const std::function<void(const QString&)>&)>& how) {
    const std::optional<QString> path = writeSharedCopy();
    if (!path) {
        showStatusMessage(lc(QStringLiteral("The document could not be prepared for sharing.")));
        return;
    }
    // A problem may be reported after the controller is gone, so the callback checks a guarded
    // pointer instead of capturing this.
    QPointer<MainViewController> self(this);
    how(*path, [self](const QString& reason) {
        if (self) self->showStatusMessage(reason);
    });
}

void MainViewController::doShareByMail() {
    VYR_LOG_INFO(QStringLiteral("Manual share by mail"));
    share([](const QString& path, const DocumentSharing::Problem& problem) {
        DocumentSharing().mailWithAttachment(path, problem);
    });
}

void MainViewController::doShareWithApplication() {
    VYR_LOG_INFO(QStringLiteral("Manual share with an application"));
    share([](const QString& path, const DocumentSharing::Problem& problem) {
        DocumentSharing().openWithApplication(path, problem);
    });
}

void MainViewController::doShareCopyFile() {
    VYR_LOG_INFO(QStringLiteral("Manual share as a copied file"));
    // share() calls this function before it returns, so the controller still exists and a plain
    // this is enough.
    share([this](const QString& path, const DocumentSharing::Problem&) {
        DocumentSharing::copyFileToClipboard(path);
        showStatusMessage(lc(QStringLiteral("The document is on the clipboard as a file.")));
    });
}
