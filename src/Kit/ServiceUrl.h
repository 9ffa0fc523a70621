#pragma once

#include <QUrl>

// Addresses of the services that crash reports and support requests go to.
namespace ServiceUrl {

// Reports and requests carry log lines and settings: they travel over HTTPS only. Plain HTTP is
// accepted for this machine's loopback addresses alone (the tests' servers).
bool isAcceptable(const QUrl& url);

}  // namespace ServiceUrl
