#include "Kit/VyrQueue.h"

#include "Kit/VyrLog.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>

#include <sys/syscall.h>
#include <unistd.h>

bool VyrQueue::isMain() {
    if (auto* app = QCoreApplication::instance()) return QThread::currentThread() == app->thread();
    // Without an application object the main thread is the process's first thread.
    return ::syscall(SYS_gettid) == ::getpid();
}

void VyrQueue::main(std::function<void()> block, bool async) {
    if (!block) return;
    auto* app = QCoreApplication::instance();
    if (!app || (isMain() && !async)) {
        block();
        return;
    }
    if (async) {
        QMetaObject::invokeMethod(
            app,
            [block = std::move(block)] {
                try {
                    block();
                } catch (const std::exception& e) {
                    VYR_LOG_FATAL(e);
                } catch (...) {
                    VYR_LOG_ERROR(QStringLiteral("Unknown exception in a main-queue block"));
                }
            },
            Qt::QueuedConnection);
        return;
    }
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                block();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
}
