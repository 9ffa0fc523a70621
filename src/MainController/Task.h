#pragma once

#include "Kit/OCR/VyrOCRProtocol.h"
#include "Platform/BlockOperation.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QueueViewController;

// One unit of page work on a document window's task queue. It has two blocks that may run at
// the same time: one shows the title, the other runs the body. While a page is recognised the
// task is also the recognition's delegate: it answers the engine's questions from the settings
// and passes the engine's progress on to the window.
class Task : public Platform::BlockOperation, public VyrOCRProtocol {
public:
    // The controller end of the weak link from a task to its controller: the controller clears
    // it when it goes away, and a task calls through it only while holding its lock.
    struct DelegateLink {
        // Recursive: a call through the link may take it again (a progress report, say).
        std::recursive_mutex mutex;
        QueueViewController* controller = nullptr;
        std::function<void()> progressChanged;  // the controller's updateProgress
    };

    // The controller, kept from going away while the Ref lives: it holds the link's lock,
    // which the controller takes to clear the link. Empty once the controller has gone. Keep
    // it for the length of a call, and do not wait for the main thread while holding it.
    class DelegateRef {
    public:
        DelegateRef() = default;
        explicit DelegateRef(std::shared_ptr<DelegateLink> link);
        DelegateRef(DelegateRef&&) noexcept = default;
        DelegateRef& operator=(DelegateRef&&) = delete;

        QueueViewController* get() const { return m_controller; }
        QueueViewController* operator->() const { return m_controller; }
        explicit operator bool() const { return m_controller != nullptr; }
        friend bool operator==(const DelegateRef& ref, const QueueViewController* controller) {
            return ref.m_controller == controller;
        }

    private:
        std::shared_ptr<DelegateLink> m_link;  // outlives the lock below
        std::unique_lock<std::recursive_mutex> m_lock;
        QueueViewController* m_controller = nullptr;
    };

    Task();
    ~Task() override;

    // The controller whose queue holds the task; none once that controller is gone.
    DelegateRef delegate() const;
    void setDelegate(const std::shared_ptr<DelegateLink>& link);

    // Barrier tasks are never cancelled by the user's cancel command.
    bool barrier() const { return barrier_.load(); }
    void setBarrier(bool barrier) { barrier_.store(barrier); }

    // Fraction 0...1 of the task's own work; written by the recognising thread, read by any.
    double progress() const { return progress_.load(); }
    void setProgress(double progress) { progress_.store(progress); }

    // Answers to the text recognition, read from the settings at the moment they are asked.
    bool shouldPerformBest() override;
    bool shouldPerformLanguageCorrection() override;
    std::optional<QString> language() override;
    bool isCancelledOCR() override;
    void progressOCR(const VyrOCRProgressInfo& info) override;

private:
    std::weak_ptr<DelegateLink> delegate_;
    std::atomic<bool> barrier_{false};
    std::atomic<double> progress_{0};
};
