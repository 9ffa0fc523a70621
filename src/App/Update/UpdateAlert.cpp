/*
 * Shows a newer release and reports the user's choice through reply_ at most once. The constructor
 * builds the window and wires its three buttons to answer(). Finishing the dialog schedules its
 * deletion, and the destructor answers Dismissed if reply_ is still set. An empty reply_ therefore
 * means that the question is settled: answer() takes the callback out before calling it, and
 * withdraw() drops it.
 */
#include "App/Update/UpdateAlert.h"

#include "Kit/VyrLocalize.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <utility>

namespace {

// Schemes such as file or mailto give false, and a click on such a link does nothing.
bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}  // namespace

UpdateAlert::UpdateAlert(const AppcastItem& item, const QString& currentVersion,
                         const QString& notes, const QUrl& notesURL, Reply reply, QWidget* parent)
    : QDialog(parent), reply_(std::move(reply)) {
    setObjectName(QStringLiteral("UpdateAlert"));
    setWindowTitle(lc(QStringLiteral("Software Update")));
    // However it ends (a button, Escape, the window's close button), the window goes away.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);

    auto* layout = new QVBoxLayout(this);
    auto* headline = new QLabel(lc(QStringLiteral("A new version of Quillo is available!")), this);
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    layout->addWidget(headline);
    auto* text = new QLabel(
        lc(QStringLiteral("Quillo %1 is now available (you have %2). Would you like to download it now?"))
            .arg(item.displayVersion, currentVersion),
        this);
    text->setObjectName(QStringLiteral("updateText"));
    text->setWordWrap(true);
    layout->addWidget(text);

    // Notes come from the web: links open in the browser only when they are web addresses,
    // and nothing in them is followed inside the window.
    notes_ = new QTextBrowser(this);
    notes_->setObjectName(QStringLiteral("releaseNotes"));
    // The browser still emits anchorClicked but loads nothing itself, which leaves the decision to
    // the handler below.
    notes_->setOpenLinks(false);
    notes_->setOpenExternalLinks(false);
    connect(notes_, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        if (isWebAddress(url)) QDesktopServices::openUrl(url);
    });
    // Notes that came as text win over their address, and text of blanks alone counts as none.
    if (!notes.trimmed().isEmpty()) {
        if (Qt::mightBeRichText(notes))
            notes_->setHtml(notes);
        else
            notes_->setPlainText(notes);
    } else if (notesURL.isValid()) {
        // Escaping keeps a quote or ampersand in the address from breaking the attribute. Both
        // values go into one arg() call, which fills the places in a single pass, so a "%20" in
        // the address is not taken for a place.
        notes_->setHtml(QStringLiteral("<a href=\"%1\">%2</a>")
                            .arg(notesURL.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                 lc(QStringLiteral("Release Notes")).toHtmlEscaped()));
    }
    layout->addWidget(notes_, 1);
    // With neither text nor a valid address the browser stays empty. It is then hidden, and the
    // window takes its hinted height instead of 380.
    const bool hasNotes = !notes_->document()->isEmpty();
    notes_->setVisible(hasNotes);

    auto* buttons = new QDialogButtonBox(this);
    auto* skip = buttons->addButton(lc(QStringLiteral("Skip This Version")), QDialogButtonBox::ResetRole);
    skip->setObjectName(QStringLiteral("skipButton"));
    auto* remind = buttons->addButton(lc(QStringLiteral("Remind Me Later")), QDialogButtonBox::RejectRole);
    remind->setObjectName(QStringLiteral("remindButton"));
    auto* download = buttons->addButton(lc(QStringLiteral("Download")), QDialogButtonBox::AcceptRole);
    download->setObjectName(QStringLiteral("downloadButton"));
    download->setDefault(true);
    download->setAutoDefault(true);
    // The buttons are connected one by one, not through the box's accepted and rejected signals,
    // because three choices have to be told apart.
    connect(skip, &QPushButton::clicked, this, [this] { answer(UpdateUserDriver::Choice::SkipThisVersion); });
    connect(remind, &QPushButton::clicked, this, [this] { answer(UpdateUserDriver::Choice::RemindMeLater); });
    connect(download, &QPushButton::clicked, this, [this] { answer(UpdateUserDriver::Choice::Download); });
    layout->addWidget(buttons);
    resize(520, hasNotes ? 380 : sizeHint().height());
    download->setFocus();
}

UpdateAlert::~UpdateAlert() {
    // Gone without a button: the user closed the window.
    if (reply_) std::exchange(reply_, nullptr)(UpdateUserDriver::Choice::Dismissed);
}

void UpdateAlert::withdraw() {
    // Must come before reject(): with the callback still set, the destructor would answer
    // Dismissed.
    reply_ = nullptr;
    reject();
}

void UpdateAlert::answer(UpdateUserDriver::Choice choice) {
    // Emptied before the call, so that neither a callback that withdraws this window nor the
    // destructor can cause a second answer.
    if (Reply reply = std::exchange(reply_, nullptr)) reply(choice);
    accept();
}
