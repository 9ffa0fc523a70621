#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace fixtures {

// Stands for the desktop's web browser while it lives: the web addresses the program opens
// (http and https) are recorded here instead of starting one.
class BrowserProbe : public QObject {
    Q_OBJECT
public:
    BrowserProbe();
    ~BrowserProbe() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url);
};

}  // namespace fixtures
