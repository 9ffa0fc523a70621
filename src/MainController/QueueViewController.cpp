/*
 * Sets up the status row, the task queue and the listeners that keep the row current, and takes
 * them apart in a fixed order. The queue listener lasts from construction to destruction, so
 * progress is followed even while the widget is hidden; the notification listeners are added on
 * showing and removed on hiding, and each showing refreshes the labels to catch up. The destructor
 * ends the tasks first, since their bodies and callbacks use this object.
 */
#include "MainController/QueueViewController.h"

#include "MainController/ProgressIndicator.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Sizes both the queue and the text-recognition workers, so the two limits stay equal.
constexpr int kMaxConcurrentTasks = 8;

}  // namespace

QueueViewController::QueueViewController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                         QWidget* parent)
    : QWidget(parent),
      manager_(std::move(manager)),
      ocrWorkers_(kMaxConcurrentTasks),
      languages_(VyrOCRLanguages::sharedObject().languages()),
      delegateLink_(std::make_shared<Task::DelegateLink>()) {
    tasks_.setName(QStringLiteral(QUILLO_APP_ID ".Tasks"));
    tasks_.setMaxConcurrentOperationCount(kMaxConcurrentTasks);
    delegateLink_->controller = this;
    delegateLink_->progressChanged = [this] { updateProgress(); };
    buildStatusRow();
    // Comes after the row is built, because progress updates write to its widgets. Inside a
    // constructor the call reaches this class's observeTasks, even when a subclass overrides it.
    observeTasks(true);
}

QueueViewController::~QueueViewController() {
    // Task bodies may still use the manager and this controller: they end first.
    endTasks();
    observeTasks(false);
    // The observer left by closeTasks() captures this controller, so it must not outlast it.
    if (closingObserver_) tasks_.removeObserver(*closingObserver_);
    removeNotificationObservers();
    // The link is handed to the tasks, and a caller may still hold one from addTask(). The pointer
    // is cleared under the link's mutex, so code that reads it under the same mutex finds either a
    // live controller or null.
    std::lock_guard lock(delegateLink_->mutex);
    delegateLink_->controller = nullptr;
}

void QueueViewController::buildStatusRow() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    contentArea_ = new QWidget(this);
    contentArea_->setObjectName(QStringLiteral("contentArea"));
    layout->addWidget(contentArea_, 1);

    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("statusRow"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(8, 2, 8, 2);

    progressBox_ = new QWidget(row);
    progressBox_->setObjectName(QStringLiteral("progressBox"));
    auto* boxLayout = new QHBoxLayout(progressBox_);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    progressTitleField_ = new QLabel(progressBox_);
    progressTitleField_->setObjectName(QStringLiteral("progressTitleField"));
    progressIndicator_ = new ProgressIndicator(progressBox_);
    progressIndicator_->setObjectName(QStringLiteral("progressIndicator"));
    progressIndicator_->setMaximumWidth(160);
    boxLayout->addWidget(progressTitleField_);
    boxLayout->addWidget(progressIndicator_);
    progressBox_->setHidden(true);

    statusMessageLabel_ = new QLabel(row);
    statusMessageLabel_->setObjectName(QStringLiteral("statusMessageLabel"));
    statusMessageLabel_->setHidden(true);
    statusMessageTimer_ = new QTimer(this);
    // Each new message restarts the countdown, so it gets its full time whatever was left of the
    // one before.
    statusMessageTimer_->setSingleShot(true);
    connect(statusMessageTimer_, &QTimer::timeout, this, [this] {
        statusMessageLabel_->clear();
        statusMessageLabel_->setHidden(true);
    });

    statusLabel_ = new QLabel(row);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    ocrLabel_ = new QLabel(row);
    ocrLabel_->setObjectName(QStringLiteral("ocrLabel"));
    ocrButton_ = new QPushButton(row);
    ocrButton_->setObjectName(QStringLiteral("ocrButton"));
    ocrButton_->setFlat(true);
    ocrButton_->setText(QStringLiteral("…"));
    connect(ocrButton_, &QPushButton::clicked, this, &QueueViewController::doShowOCR);

    rowLayout->addWidget(progressBox_);
    rowLayout->addWidget(statusMessageLabel_);
    rowLayout->addStretch(1);
    rowLayout->addWidget(statusLabel_);
    rowLayout->addSpacing(12);
    rowLayout->addWidget(ocrLabel_);
    rowLayout->addWidget(ocrButton_);
    layout->addWidget(row);
}

void QueueViewController::observeTasks(bool observe) {
    if (observe) {
        // A second observer would compute and post each progress change twice.
        if (!taskObservers_.empty()) return;
        // Every observed property of the queue (operations, their count, the limit, the
        // suspended state, the name) refreshes the progress.
        taskObservers_.push_back(
            tasks_.addObserver([this](Platform::OperationQueue::Property) { updateProgress(); }));
    } else {
        for (auto id : taskObservers_) tasks_.removeObserver(id);
        taskObservers_.clear();
    }
}

void QueueViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored; the
    // listeners stay in place through them.
    if (!event->spontaneous()) viewWillAppear();
}

void QueueViewController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) viewDidDisappear();
}

void QueueViewController::viewWillAppear() {
    removeNotificationObservers();  // one set, however often the view is shown
    auto& center = Platform::NotificationCenter::defaultCenter();
    notificationObservers_.push_back(center.addObserver(
        QString::fromLatin1(Platform::UserDefaults::didChangeNotification), nullptr, this,
        [this](const Platform::Notification&) { updateOCRLabel(); }));
    notificationObservers_.push_back(
        center.addObserver(SmartPDFDocumentBytesChanged, nullptr, this, [this](const Platform::Notification&) {
            updateStatus();
            emit toolbarValidationRequested();
        }));
    notificationObservers_.push_back(
        center.addObserver(SmartPDFDocumentContentChanged, nullptr, this,
                           [this](const Platform::Notification&) { emit toolbarValidationRequested(); }));
    // Notifications sent while the widget was hidden were missed, so the labels are read afresh,
    // and after the listeners are in place, to leave no gap between the two.
    updateProgress();
    updateOCRLabel();
    updateStatus();
    // The window takes drops of the types the pasteboard reader understands.
    if (QWidget* top = window()) {
        // The top-level window is looked up on showing, since the widget can be placed in another
        // window after construction.
        top->setAcceptDrops(true);
        top->setProperty("quilloDraggedTypes", VyrPasteboard::supportedTypes());
    }
}

void QueueViewController::viewDidDisappear() { removeNotificationObservers(); }

void QueueViewController::removeNotificationObservers() {
    auto& center = Platform::NotificationCenter::defaultCenter();
    for (auto id : notificationObservers_) center.removeObserver(id);
    // Clearing the list makes a repeated call harmless, as when the destructor follows a hide.
    notificationObservers_.clear();
}

// sender() is the button when its click led here and null on a direct call, so receivers must
// allow for null.
void QueueViewController::doShowOCR() { emit openPreferencesOCRRequested(sender()); }
