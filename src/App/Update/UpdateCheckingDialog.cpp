/*
 * A busy window that runs its cancel callback once when it is closed, unless dismiss() has emptied
 * cancel_ first; accept() and reject() both pass through done(), so the decision is made there
 * alone.
 */
#include "App/Update/UpdateCheckingDialog.h"

#include "Kit/VyrLocalize.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

UpdateCheckingDialog::UpdateCheckingDialog(std::function<void()> cancel, QWidget* parent)
    : QDialog(parent), cancel_(std::move(cancel)) {
    setObjectName(QStringLiteral("UpdateChecking"));
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    setWindowTitle(lc(QStringLiteral("Software Update")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(lc(QStringLiteral("Checking for updates…")), this));
    auto* bar = new QProgressBar(this);
    // An equal minimum and maximum of zero make Qt show a busy bar without a percentage.
    bar->setRange(0, 0);
    layout->addWidget(bar);
    auto* buttons = new QDialogButtonBox(this);
    auto* cancelButton = buttons->addButton(lc(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

void UpdateCheckingDialog::dismiss() {
    cancel_ = nullptr;
    reject();
}

// cancel_ is emptied before the call, so a callback that leads back to dismiss() enters done()
// again without cancelling twice.
void UpdateCheckingDialog::done(int result) {
    // Cancel, Escape or the window's close button stop the check.
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    QDialog::done(result);
}
