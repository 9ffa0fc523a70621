#pragma once

#include "Platform/Notification.h"

#include <QMetaObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QObject;

namespace Platform {

// Posts named notifications to the observers of that name. Observers run on the main thread:
// a post made there delivers at once, before post() returns; a post from another thread is
// queued to the main thread and post() returns at once. Observers may be added and removed
// from any thread, also from inside an observer; a removed observer is not called again.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    using ObserverId = std::uint64_t;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The process-wide centre, which lives until the process has ended.
    static NotificationCenter& defaultCenter();

    // Observes `name` (empty: every name) from `object` (null: any sender).
    ObserverId addObserver(const QString& name, const void* object, Handler handler);
    // As above; the observer goes away with `context`, and is not called once `context` is
    // being destroyed.
    ObserverId addObserver(const QString& name, const void* object, QObject* context,
                           Handler handler);
    void removeObserver(ObserverId id);

    void post(const QString& name, const void* object, const QVariantMap& userInfo = {});
    void post(const Notification& notification);

private:
    struct Observer {
        ObserverId id;
        QString name;
        const void* object;
        std::shared_ptr<Handler> handler;  // reset on removal
        QMetaObject::Connection contextConnection;
    };

    void deliver(const Notification& notification);

    std::mutex m_mutex;
    std::vector<Observer> m_observers;
    ObserverId m_nextId = 1;
    // Queued deliveries check it, so that they do nothing once the centre is gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

}  // namespace Platform
