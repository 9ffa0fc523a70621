#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The application's support link, "quillo://support?threadId=…", which continues a
// conversation of the support service.
namespace SupportLink {

// The conversation the link names; nothing for another host or without "threadId".
std::optional<QString> threadId(const QUrl& url);

}  // namespace SupportLink
