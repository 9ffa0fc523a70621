#pragma once

#include "Kit/Update/AppcastItem.h"
#include "Kit/Update/UpdateUserDriver.h"

#include <QDialog>
#include <QUrl>

#include <functional>

class QTextBrowser;

// The window that offers a newer release: what is new, and Download, Skip This Version or
// Remind Me Later. Closing it otherwise answers Dismissed. Not modal; deletes itself when done.
class UpdateAlert : public QDialog {
    Q_OBJECT
public:
    using Reply = std::function<void(UpdateUserDriver::Choice)>;

    UpdateAlert(const AppcastItem& item, const QString& currentVersion, const QString& notes,
                const QUrl& notesURL, Reply reply, QWidget* parent = nullptr);
    ~UpdateAlert() override;

    // Closes without an answer (another alert takes its place).
    void withdraw();

private:
    void answer(UpdateUserDriver::Choice choice);

    Reply reply_;
    QTextBrowser* notes_ = nullptr;
};
