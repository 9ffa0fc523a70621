/*
 * Asks the user whether an error report may be sent, and turns the clicked button into an answer.
 * The building of the alert is separate from its showing, so the alert can be made without
 * blocking. The two halves share the buttons' object names: what one sets, the other compares.
 */
#include "Common/VyrConsentAlert.h"

#include "Kit/QZString.h"
#include "Kit/VyrLocalize.h"

#include <QMessageBox>
#include <QPushButton>

std::unique_ptr<QMessageBox> VyrConsentAlert::make(const QString& problem, bool offerSupport) {
    auto alert = std::make_unique<QMessageBox>();
    alert->setObjectName(QStringLiteral("VyrConsentAlert"));
    alert->setIcon(QMessageBox::Critical);
    alert->setWindowTitle(lc(QStringLiteral("Quillo")));
    alert->setText(QZString::sliceFrom(problem, 0, maxProblemLength));
    alert->setInformativeText(
        lc(QStringLiteral("By sending these error details, we will be enabled to fix the issue with "
                          "the next release.\n\nThank you very much for your support.")));
    // Roles keep the order of the buttons as given on every desktop style.
    QPushButton* send = alert->addButton(lc(QStringLiteral("Send")), QMessageBox::AcceptRole);
    send->setObjectName(QStringLiteral("send"));
    if (offerSupport) {
        QPushButton* support =
            alert->addButton(lc(QStringLiteral("Send and Support")), QMessageBox::AcceptRole);
        support->setObjectName(QStringLiteral("sendAndSupport"));
    }
    QPushButton* cancel = alert->addButton(lc(QStringLiteral("Cancel")), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Return therefore sends, while Escape or closing the window counts as a click on Cancel.
    alert->setDefaultButton(send);
    alert->setEscapeButton(cancel);
    return alert;
}

VyrConsentAlert::Answer VyrConsentAlert::run(const QString& problem, bool offerSupport) {
    const auto alert = make(problem, offerSupport);
    alert->exec();
    const QAbstractButton* clicked = alert->clickedButton();
    // Without a clicked button nothing was agreed to, so the answer is a refusal.
    if (!clicked) return Answer::Cancel;
    // The object names are compared because the button texts change with the language. A name
    // changed here must also change where the button is made, or a click on it ends as Cancel.
    if (clicked->objectName() == QLatin1String("send")) return Answer::Send;
    if (clicked->objectName() == QLatin1String("sendAndSupport")) return Answer::SendAndSupport;
    return Answer::Cancel;
}
