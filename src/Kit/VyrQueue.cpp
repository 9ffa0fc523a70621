#include "Kit/VyrQueue.h"

#include "Kit/VyrLog.h"
#include "Platform/MainQueue.h"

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
    if (!async) {
        Platform::MainQueue::sync(block);
        return;
    }
    // An asynchronous block has no caller left to hand its exception to: it is logged.
    Platform::MainQueue::async([block = std::move(block)] {
        try {
            block();
        } catch (const std::exception& e) {
            VYR_LOG_FATAL(e);
        } catch (...) {
            VYR_LOG_ERROR(QStringLiteral("Unknown exception in a main-queue block"));
        }
    });
}
