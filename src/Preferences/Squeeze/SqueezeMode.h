#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "SmartPDF/SmartPDFSqueezeMode.h"

class SqueezeTab;

// One row of the compression-modes table: the title, resolution and quality of one engine
// mode, the very object of the global mode list. An edit changes the engine mode at once and
// has the tab save the list. Values are taken as entered; isDpiUsable() and isQualityUsable()
// only tell the table which ones to mark.
class SqueezeMode : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(int dpi READ dpi WRITE setDpi NOTIFY dpiChanged)
    Q_PROPERTY(int quality READ quality WRITE setQuality NOTIFY qualityChanged)

public:
    // The tab is told about edits for as long as it exists.
    SqueezeMode(SmartPDFSqueezeModePtr mode, SqueezeTab* delegate);
    SqueezeMode() = delete;

    SqueezeTab* delegate() const { return delegate_; }
    const SmartPDFSqueezeModePtr& mode() const { return mode_; }

    QString title() const { return title_; }
    void setTitle(const QString& title);
    int dpi() const { return dpi_; }
    void setDpi(int dpi);
    int quality() const { return quality_; }
    void setQuality(int quality);

    bool isDpiUsable() const { return dpi_ > 0; }
    bool isQualityUsable() const { return quality_ >= 0 && quality_ <= 100; }

signals:
    void titleChanged();
    void dpiChanged();
    void qualityChanged();

private:
    void tellDelegate();

    QPointer<SqueezeTab> delegate_;
    SmartPDFSqueezeModePtr mode_;
    QString title_;
    int dpi_;
    int quality_;
};
