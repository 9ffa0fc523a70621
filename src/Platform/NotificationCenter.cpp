/*
 * Keeps a list of observers under one mutex and calls those whose name and sender filters match a
 * posted notification. Both forms of post() end in deliver(), directly on the main thread or
 * through MainQueue from elsewhere. Delivery copies the matching entries under the lock and calls
 * the handlers with it released, because handlers may add or remove observers themselves and the
 * mutex is not recursive.
 */
#include "Platform/NotificationCenter.h"

#include "Platform/MainQueue.h"

#include <QObject>
#include <QPointer>

#include <algorithm>

namespace Platform {

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() {
    // The context connections capture a plain `this`, so a context that outlives the centre would
    // otherwise call removeObserver() on a destroyed object.
    for (const Observer& o : m_observers)
        if (o.contextConnection) QObject::disconnect(o.contextConnection);
}

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: threads still at work when the process ends post to it too.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const QString& name,
                                                               const void* object,
                                                               Handler handler) {
    std::lock_guard lock(m_mutex);
    ObserverId id = m_nextId++;
    m_observers.push_back({id, name, object, std::make_shared<Handler>(std::move(handler)), {}});
    return id;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const QString& name,
                                                               const void* object,
                                                               QObject* context,
                                                               Handler handler) {
    // The guard keeps a handler from running while its context is half destroyed.
    QPointer<QObject> guard(context);
    ObserverId id = addObserver(name, object, [guard, handler = std::move(handler)](
                                                  const Notification& n) {
        if (guard) handler(n);
    });
    // The overload called above has released the mutex by now, so another thread may remove the
    // observer before its connection is stored. The lookup by id detects that and drops the
    // connection, which no entry would own.
    if (context) {
        auto connection =
            QObject::connect(context, &QObject::destroyed, [this, id] { removeObserver(id); });
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(m_observers.begin(), m_observers.end(),
                               [id](const Observer& o) { return o.id == id; });
        if (it != m_observers.end()) it->contextConnection = connection;
        else QObject::disconnect(connection);
    }
    return id;
}

void NotificationCenter::removeObserver(ObserverId id) {
    // Declared before the lock so that it is destroyed after it: destroying a handler's captures
    // can run code that calls back into the centre.
    std::shared_ptr<Handler> dropped;  // destroyed outside the lock
    std::lock_guard lock(m_mutex);
    auto it = std::find_if(m_observers.begin(), m_observers.end(),
                           [id](const Observer& o) { return o.id == id; });
    // An unknown or already removed id is ignored. Ids count up from 1 and are not handed out
    // again after removal.
    if (it == m_observers.end()) return;
    dropped = std::move(it->handler);
    if (it->contextConnection) QObject::disconnect(it->contextConnection);
    m_observers.erase(it);
}

void NotificationCenter::post(const QString& name, const void* object,
                              const QVariantMap& userInfo) {
    post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const Notification& notification) {
    if (MainQueue::isMainThread()) {
        deliver(notification);
        return;
    }
    std::weak_ptr<int> lifetime = m_lifetime;
    // The notification is captured by value because the caller's copy may be gone when the queue
    // runs this.
    MainQueue::async([this, lifetime, notification] {
        if (lifetime.lock()) deliver(notification);
    });
}

void NotificationCenter::deliver(const Notification& notification) {
    // Weak pointers, so that this list does not keep removed handlers alive. Observers added
    // during the delivery are not in it and first hear the next notification.
    std::vector<std::pair<ObserverId, std::weak_ptr<Handler>>> matching;
    {
        std::lock_guard lock(m_mutex);
        for (const Observer& o : m_observers) {
            if (!o.name.isEmpty() && o.name != notification.name) continue;
            if (o.object != nullptr && o.object != notification.object) continue;
            matching.emplace_back(o.id, o.handler);
        }
    }
    for (auto& [id, weak] : matching) {
        // An observer removed by an earlier one in this delivery is skipped.
        std::shared_ptr<Handler> handler = weak.lock();
        if (!handler) continue;
        {
            std::lock_guard lock(m_mutex);
            // lock() can still succeed just after a removal, while removeObserver() holds the
            // handler in `dropped`, so the list itself decides. The local shared pointer then
            // keeps the handler alive even if it removes its own observer during the call.
            bool present = std::any_of(m_observers.begin(), m_observers.end(),
                                       [id = id](const Observer& o) { return o.id == id; });
            if (!present) continue;
        }
        (*handler)(notification);
    }
}

}  // namespace Platform
