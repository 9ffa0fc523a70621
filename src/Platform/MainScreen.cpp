/*
 * Caches the screen scale in an atomic that other threads can load without a lock, while read()
 * fills it only on the main thread and setScaleReader() empties it again.
 */
#include "Platform/MainScreen.h"

#include "Platform/MainQueue.h"

#include <QGuiApplication>
#include <QScreen>

#include <atomic>
#include <memory>
#include <mutex>

namespace Platform {
namespace {

std::atomic<double> g_scale{0};  // 0: not read yet
std::mutex g_readerMutex;
std::function<double()> g_reader;

double primaryScreenScale() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

}  // namespace

double MainScreen::scale() {
    read();
    const double s = g_scale.load();
    return s > 0 ? s : 1.0;
}

void MainScreen::read() {
    if (g_scale.load() > 0 || !MainQueue::isMainThread()) return;
    std::lock_guard lock(g_readerMutex);
    if (g_scale.load() > 0) return;
    // The reader runs with the mutex held, so it must not call scale() or setScaleReader(). A
    // result of 0 or less is stored as 1, which counts as read.
    const double s = g_reader ? g_reader() : primaryScreenScale();
    g_scale = s > 0 ? s : 1.0;
}

void MainScreen::setScaleReader(std::function<double()> reader) {
    std::lock_guard lock(g_readerMutex);
    g_reader = std::move(reader);
    g_scale = 0;
}

}  // namespace Platform
