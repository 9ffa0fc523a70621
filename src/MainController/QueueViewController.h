#pragma once

#include "Kit/OCR/VyrOCRLanguages.h"
#include "Kit/OCR/VyrOCRWorkers.h"
#include "Kit/VyrPasteboard.h"
#include "MainController/Task.h"
#include "Platform/NotificationCenter.h"
#include "Platform/OperationQueue.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;
class ProgressIndicator;
class SmartPDFDocumentManager;

// Base of a document window's controller chain. It owns the window's task queue, on which all
// longer page work runs, the window's pasteboard reader and the three status areas: the
// progress of the current batch, the document's size and the text-recognition engine in use.
//
// A window closes in two steps: closeTasks() refuses new tasks, cancels the queued ones and
// tells when the running ones have ended (at their next cancellation check), without blocking;
// only then is the chain destroyed. A chain destroyed while tasks still run (without that first
// step) cancels them and waits for them in its destructor, serving nothing but the main steps
// the tasks wait for; the top of the chain calls endTasks() first thing in its destructor, so
// that the waiting happens before any of its layers is gone.
class QueueViewController : public QWidget {
    Q_OBJECT
public:
    // The body of a task: called on a worker thread with the running task; may throw.
    using TaskBody = std::function<void(Task&)>;

    explicit QueueViewController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                 QWidget* parent = nullptr);
    ~QueueViewController() override;

    // The status areas.
    ProgressIndicator* progressIndicator() const { return progressIndicator_; }
    QLabel* progressTitleField() const { return progressTitleField_; }
    QWidget* progressBox() const { return progressBox_; }
    QPushButton* ocrButton() const { return ocrButton_; }
    QLabel* ocrLabel() const { return ocrLabel_; }
    QLabel* statusLabel() const { return statusLabel_; }
    // A message for the user, in the status row beside the progress.
    QLabel* statusMessageLabel() const { return statusMessageLabel_; }
    // Where subclasses put the window's content, above the status row.
    QWidget* contentArea() const { return contentArea_; }

    VyrPasteboard& pasteboardHelper() { return pasteboardHelper_; }
    const std::shared_ptr<SmartPDFDocumentManager>& manager() const { return manager_; }
    Platform::OperationQueue& tasks() { return tasks_; }
    const Platform::OperationQueue& tasks() const { return tasks_; }
    const std::vector<VyrOCRLanguage>& languages() const { return languages_; }
    // The largest operation count seen since the queue was last empty.
    double lastMax() const;

    // Shows the document's size; hidden at 0 bytes or less. Main thread.
    virtual void updateStatus();
    // Shows the engine and its languages. Main thread.
    virtual void updateOCRLabel();
    // Shows one message in the status row in place of the one shown, for `msecs` (input that
    // could not be added, say). Any thread; shown later when called off the main thread.
    static constexpr int kStatusMessageMsecs = 10000;
    void showStatusMessage(const QString& message, int msecs = kStatusMessageMsecs);
    // The message shown, "" when none. Main thread.
    QString statusMessage() const;
    // Both may be called from any thread; the new task is answered for the caller's use.
    virtual std::shared_ptr<Task> addTask(const QString& title, TaskBody body);
    // Runs after every task queued before it, and after nothing queued later.
    virtual std::shared_ptr<Task> addBarrierTask(const QString& title, TaskBody body);
    // Cancels every task that is not a barrier.
    virtual void doCancelAllTasks();
    // Every Task among the queue's unfinished operations, in queue order.
    virtual void forEachTask(const std::function<void(const std::shared_ptr<Task>&)>& block);
    // Recomputes the batch progress (any thread) and shows it (main thread, later).
    virtual void updateProgress();
    // Starts (true) or stops (false) listening to the queue's changes.
    virtual void observeTasks(bool observe);

    // The body of the "Summarize" barriers: the manager recounts the document's bytes if needed.
    void summarize();
    // Returns once the queue is empty; on the main thread it goes on running main steps.
    void waitUntilAllTasksAreFinished();

    // From now on tasks are refused (answered cancelled and never queued), every queued task
    // is cancelled, and `done` runs on the main thread once the queue is empty, unless this
    // controller is gone by then. Nothing waits. Main thread.
    void closeTasks(std::function<void()> done);
    bool isClosing() const;
    // Refuses and cancels as closeTasks() does, then waits for the running tasks, serving only
    // the main steps they wait for. Called by the destructors; harmless when repeated.
    void endTasks();

public slots:
    // Asks the application to open the preferences at the text-recognition tab.
    void doShowOCR();
    void doCancelAllTasksAction() { doCancelAllTasks(); }

signals:
    // Connected by the application shell to its delegate's doOpenPreferencesOCR.
    void openPreferencesOCRRequested(QObject* sender);
    // The window's toolbar revalidates its visible items (commands that need an empty queue).
    void toolbarValidationRequested();

protected:
    virtual void viewWillAppear();
    virtual void viewDidDisappear();
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildStatusRow();
    void runTask(const QString& title, const TaskBody& body, const std::weak_ptr<Task>& task);
    void runBarrierTask(const QString& title, const TaskBody& body, Task& task);
    void runBody(const QString& title, const TaskBody& body, Task& task);
    void addTitleBlock(Task& task, const QString& title);
    void removeNotificationObservers();
    // Refuses new tasks and cancels the queued ones.
    void stopAdmission();
    std::shared_ptr<Task> refusedTask(const QString& title);

    ProgressIndicator* progressIndicator_ = nullptr;
    QLabel* progressTitleField_ = nullptr;
    QWidget* progressBox_ = nullptr;
    QPushButton* ocrButton_ = nullptr;
    QLabel* ocrLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QWidget* contentArea_ = nullptr;

    VyrPasteboard pasteboardHelper_;
    std::shared_ptr<SmartPDFDocumentManager> manager_;
    Platform::OperationQueue tasks_;
    // The queue's workers keep the text-recognition engines they load for the window's life.
    VyrOCRWorkers ocrWorkers_;
    std::vector<VyrOCRLanguage> languages_;

    mutable std::mutex progressMutex_;  // serialises updateProgress's computation
    double lastMax_ = 0;

    // Held while a task is admitted, so that closing and adding do not interleave.
    mutable std::mutex admissionMutex_;
    bool closing_ = false;
    std::optional<Platform::OperationQueue::ObserverId> closingObserver_;

    std::shared_ptr<Task::DelegateLink> delegateLink_;
    std::vector<Platform::OperationQueue::ObserverId> taskObservers_;
    std::vector<Platform::NotificationCenter::ObserverId> notificationObservers_;

    QLabel* statusMessageLabel_ = nullptr;
    QTimer* statusMessageTimer_ = nullptr;
};
