#include "MainController/QueueViewController.h"

#include "Kit/VyrLog.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThread>

#include <atomic>
#include <exception>
#include <thread>

std::shared_ptr<Task> QueueViewController::addTask(const QString& title, TaskBody body) {
    std::lock_guard admission(admissionMutex_);
    if (closing_) return refusedTask(title);
    auto task = std::make_shared<Task>();
    addTitleBlock(*task, title);
    // The task's own block holds it weakly: the queue owns it.
    task->addExecutionBlock([this, title, body = std::move(body), weak = std::weak_ptr<Task>(task)] {
        runTask(title, body, weak);
    });
    task->setDelegate(delegateLink_);
    tasks_.addOperation(task);
    return task;
}

std::shared_ptr<Task> QueueViewController::addBarrierTask(const QString& title, TaskBody body) {
    std::lock_guard admission(admissionMutex_);
    if (closing_) return refusedTask(title);
    auto task = std::make_shared<Task>();
    addTitleBlock(*task, title);
    Task* raw = task.get();  // alive while its block runs: the running operation holds it
    task->addExecutionBlock([this, title, body = std::move(body), raw] {
        runBarrierTask(title, body, *raw);
    });
    task->setDelegate(delegateLink_);
    task->setBarrier(true);
    // Waits for every task queued at this moment, running or waiting, barrier or not.
    forEachTask([&task](const std::shared_ptr<Task>& queued) { task->addDependency(queued); });
    tasks_.addOperation(task);
    return task;
}

// A closing window takes no new work: the caller gets a task that is cancelled and never runs.
std::shared_ptr<Task> QueueViewController::refusedTask(const QString& title) {
    VYR_LOG_DEBUG(QStringLiteral("Task refused, the window is closing: ") + title);
    auto task = std::make_shared<Task>();
    task->cancel();
    return task;
}

void QueueViewController::addTitleBlock(Task& task, const QString& title) {
    task.addExecutionBlock([this, title] {
        QMetaObject::invokeMethod(
            this, [this, title] { progressTitleField_->setText(title); }, Qt::QueuedConnection);
    });
}

void QueueViewController::runTask(const QString& title, const TaskBody& body,
                                  const std::weak_ptr<Task>& weak) {
    std::shared_ptr<Task> task = weak.lock();
    if (!task || task->isCancelled()) return;
    VYR_LOG_DEBUG(QStringLiteral("Task start: ") + title);
    runBody(title, body, *task);
    VYR_LOG_DEBUG(QStringLiteral("Task end: ") + title);
}

void QueueViewController::runBarrierTask(const QString& title, const TaskBody& body, Task& task) {
    VYR_LOG_DEBUG(QStringLiteral("Task barrier start: ") + title);
    runBody(title, body, task);
    VYR_LOG_DEBUG(QStringLiteral("Task barrier end: ") + title);
}

// A failing body ends its task normally: the queue and the batch's barrier go on.
void QueueViewController::runBody(const QString& title, const TaskBody& body, Task& task) {
    QString problem;
    try {
        if (body) body(task);
        return;
    } catch (const std::exception& e) {
        problem = QString::fromUtf8(e.what());
    } catch (...) {
        problem = QStringLiteral("unknown error");
    }
    VYR_LOG_WARNING(QStringLiteral("Some problem inside task '") + title + QStringLiteral("': ") +
                    problem);
}

void QueueViewController::doCancelAllTasks() {
    VYR_LOG_INFO(QStringLiteral("Manual cancel OCR"));
    forEachTask([](const std::shared_ptr<Task>& task) {
        if (!task->barrier()) task->cancel();
    });
}

void QueueViewController::forEachTask(const std::function<void(const std::shared_ptr<Task>&)>& block) {
    for (const auto& operation : tasks_.operations())
        if (auto task = std::dynamic_pointer_cast<Task>(operation)) block(task);
}

void QueueViewController::summarize() {
    if (manager_) manager_->updateDocumentBytesIfNeeded();
}

void QueueViewController::waitUntilAllTasksAreFinished() {
    auto* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        tasks_.waitUntilAllOperationsAreFinished();
        return;
    }
    // Task bodies run main steps: keep serving them while waiting.
    while (tasks_.operationCount() > 0) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    tasks_.waitUntilAllOperationsAreFinished();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool QueueViewController::isClosing() const {
    std::lock_guard admission(admissionMutex_);
    return closing_;
}

void QueueViewController::stopAdmission() {
    {
        std::lock_guard admission(admissionMutex_);
        closing_ = true;
    }
    // Waiting tasks finish without running, barriers included; running ones see the
    // cancellation at their next check.
    forEachTask([](const std::shared_ptr<Task>& task) { task->cancel(); });
}

void QueueViewController::closeTasks(std::function<void()> done) {
    stopAdmission();
    if (closingObserver_) tasks_.removeObserver(*closingObserver_);
    auto told = std::make_shared<std::atomic<bool>>(false);
    auto tell = [this, told, done = std::move(done)] {
        if (told->exchange(true)) return;
        // Dropped when this controller is gone before the main thread gets to it.
        QMetaObject::invokeMethod(this, done, Qt::QueuedConnection);
    };
    closingObserver_ = tasks_.addObserver([this, tell](Platform::OperationQueue::Property property) {
        if (property == Platform::OperationQueue::Property::OperationCount &&
            tasks_.operationCount() == 0)
            tell();
    });
    if (tasks_.operationCount() == 0) tell();
}

void QueueViewController::endTasks() {
    stopAdmission();
    if (tasks_.operationCount() == 0) return;
    auto* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        // Running tasks may wait for main steps (posted to the application object); nothing
        // else is delivered meanwhile: no input, no other window's events, no deletion.
        while (tasks_.operationCount() > 0) {
            QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        tasks_.waitUntilAllOperationsAreFinished();
        // The main blocks the tasks posted before they ended run while the chain is whole.
        QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
        return;
    }
    tasks_.waitUntilAllOperationsAreFinished();
}
