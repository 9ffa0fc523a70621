#pragma once

#include <QString>
#include <QVariantMap>

namespace Platform {

// What an observer of the notification centre receives. `object` identifies the sender; it is
// compared, never dereferenced, by the centre.
struct Notification {
    QString name;
    const void* object = nullptr;
    QVariantMap userInfo;
};

}  // namespace Platform
