#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;

// The general settings: the settings the preferences write that are neither the text
// recognition's nor the compression modes' ("ScreenshotOrderOut", "SqueezeAlwaysBest" and, in
// its own group, "debug"), each bound to its key, and the help link.
class GeneralTab : public QWidget {
    Q_OBJECT

public:
    explicit GeneralTab(QWidget* parent = nullptr);

    // The group of settings for looking into the application's work.
    QWidget* debugSettingsView() const { return debugSettingsView_; }
    QCheckBox* screenshotOrderOutButton() const { return screenshotOrderOut_; }
    QCheckBox* squeezeAlwaysBestButton() const { return squeezeAlwaysBest_; }
    QCheckBox* debugButton() const { return debug_; }

public slots:
    void doOpenHelp();

private:
    QPointer<QWidget> debugSettingsView_;
    QCheckBox* screenshotOrderOut_;
    QCheckBox* squeezeAlwaysBest_;
    QCheckBox* debug_;
};
