/*
 * Builds a settings page whose check boxes are tied to stored settings by key, so the page has no
 * load or save step of its own. The constructor makes the boxes through one helper, arranges them
 * in layouts and connects the help button to the slot that opens the page's help.
 */
#include "Preferences/GeneralTab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Kit/ProductSite.h"
#include "Kit/SettingBinding.h"
#include "Platform/SettingsKeys.h"
#include "Preferences/HelpButton.h"

namespace Key = Platform::SettingsKey;

namespace {

QCheckBox* checkBox(const QString& text, const char* key, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    // The settings key doubles as the object name, so a box can be found by its key.
    box->setObjectName(QString::fromLatin1(key));
    SettingBinding::bind(box, QString::fromLatin1(key));
    return box;
}

}  // namespace

GeneralTab::GeneralTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GeneralTab"));
    screenshotOrderOut_ =
        checkBox(QStringLiteral("Move the window behind the others while taking a screenshot"),
                 Key::ScreenshotOrderOut, this);
    squeezeAlwaysBest_ = checkBox(QStringLiteral("Always squeeze with the best method"),
                                  Key::SqueezeAlwaysBest, this);

    auto* debugGroup = new QGroupBox(QStringLiteral("Troubleshooting"), this);
    debugGroup->setObjectName(QStringLiteral("debugSettingsView"));
    debug_ =
        checkBox(QStringLiteral("Show the recognised text over the pages"), Key::Debug, debugGroup);
    auto* debugLayout = new QVBoxLayout(debugGroup);
    debugLayout->addWidget(debug_);
    auto* debugNote =
        new QLabel(QStringLiteral("The invisible text layer is drawn in red."), debugGroup);
    // Disabling the label only greys it, to set it apart as a note.
    debugNote->setEnabled(false);
    debugLayout->addWidget(debugNote);
    debugSettingsView_ = debugGroup;

    auto* help = new HelpButton(this);
    connect(help, &QPushButton::clicked, this, &GeneralTab::doOpenHelp);

    // Created without a parent; addLayout below hands it to the main layout, which then owns it.
    auto* helpRow = new QHBoxLayout;
    helpRow->addStretch();
    helpRow->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(screenshotOrderOut_);
    layout->addWidget(squeezeAlwaysBest_);
    layout->addSpacing(8);
    layout->addWidget(debugGroup);
    // Takes up the spare height, keeping the settings at the top and the help row at the bottom.
    layout->addStretch();
    layout->addLayout(helpRow);
    resize(480, 240);
}

void GeneralTab::doOpenHelp() { ProductSite::openHelp(QStringLiteral("general")); }
