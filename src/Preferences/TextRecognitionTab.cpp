/*
 * Builds the settings page for text recognition and fits it to what the platform's engine offers.
 * The constructor first makes all three inner pages, and fill then removes the one that does not
 * apply, so exactly two remain. The description of the platform engine comes in as a Vision value,
 * either from the caller or from Vision::system. Choices are tied to stored settings through
 * SettingBinding. Pointers to widgets that fill may delete are QPointers, which turn null by
 * themselves.
 */
#include "Preferences/TextRecognitionTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Common/ExtensionView.h"
#include "Kit/ProductSite.h"
#include "Kit/SettingBinding.h"
#include "Kit/VisionLanguageName.h"
#include "Kit/OCR/VyrOCRLanguageViewController.h"
#include "Kit/OCR/VyrOCRVision.h"
#include "MainController/LogValue.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "Preferences/HelpButton.h"

namespace Key = Platform::SettingsKey;

// The languages are asked for only when the engine is available; otherwise the list stays empty.
TextRecognitionTab::Vision TextRecognitionTab::Vision::system() {
    Vision vision;
    vision.available = VyrOCRVision::isAvailable();
    if (vision.available) vision.languages = VyrOCRVision::availableLanguages();
    return vision;
}

// Passes what the running system reports to the other constructor, which does the work.
TextRecognitionTab::TextRecognitionTab(QWidget* parent)
    : TextRecognitionTab(Vision::system(), parent) {}

// The engine's abilities are taken from the argument alone, so a caller can pass a made-up Vision
// and get either form of the page.
TextRecognitionTab::TextRecognitionTab(const Vision& vision, QWidget* parent)
    : QWidget(parent), engineButton_(new QComboBox(this)) {
    setObjectName(QStringLiteral("TextRecognitionTab"));
    engineButton_->setObjectName(QStringLiteral("engineButton"));

    // Item 0: the Tesseract languages. The container gets its content before it has a
    // window, so that embedding resizes no window.
    auto* tesseract = new QWidget;
    auto* container = new ExtensionView;
    container->setObjectName(QStringLiteral("extView"));
    container->setContainerViewController(new VyrOCRLanguageViewController);
    // The QPointer only observes the container; adding it to the layout below makes the page its
    // parent and owner.
    extView_ = container;
    auto* tesseractLayout = new QVBoxLayout(tesseract);
    tesseractLayout->addWidget(container);

    // Item 1: the platform engine's settings.
    auto* visionSettings = new QWidget;
    languagesButton_ = new QComboBox(visionSettings);
    languagesButton_->setObjectName(QStringLiteral("languagesButton"));
    auto* best = new QCheckBox(QStringLiteral("Accurate recognition"), visionSettings);
    SettingBinding::bind(best, QString::fromLatin1(Key::VisionBest));
    auto* correction = new QCheckBox(QStringLiteral("Language correction"), visionSettings);
    SettingBinding::bind(correction, QString::fromLatin1(Key::VisionLangCorrection));
    auto* visionLayout = new QFormLayout(visionSettings);
    visionLayout->addRow(QStringLiteral("Language:"), languagesButton_);
    visionLayout->addRow(best);
    visionLayout->addRow(correction);

    // Item 2: the notice.
    auto* notice = new QWidget;
    auto* noticeText = new QLabel(
        QStringLiteral(
            "Apple Vision text recognition is not available on this system. Quillo recognises text "
            "with Tesseract."),
        notice);
    noticeText->setWordWrap(true);
    auto* noticeLayout = new QVBoxLayout(notice);
    noticeLayout->addWidget(noticeText);
    noticeLayout->addStretch();
    notAvailable_ = notice;

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabView"));
    // The order is binding: fill addresses the settings page as index 1 and the notice as index 2.
    // Both carry the same title because only one of them is kept.
    tabs->addTab(tesseract, QStringLiteral("Tesseract"));
    tabs->addTab(visionSettings, QStringLiteral("Apple Vision"));
    tabs->addTab(notice, QStringLiteral("Apple Vision"));
    tabView_ = tabs;

    auto* help = new HelpButton(this);
    connect(help, &QPushButton::clicked, this, &TextRecognitionTab::doOpenHelp);

    auto* engineRow = new QHBoxLayout;
    engineRow->addWidget(new QLabel(QStringLiteral("Text recognition engine:"), this));
    engineRow->addWidget(engineButton_, 1);
    auto* helpRow = new QHBoxLayout;
    helpRow->addStretch();
    helpRow->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(engineRow);
    layout->addWidget(tabs, 1);
    layout->addLayout(helpRow);

    // Runs after the tabs and the language pop-up exist, since it fills the pop-up and removes a
    // tab by index.
    fill(vision);
    resize(520, 440);
}

void TextRecognitionTab::fill(const Vision& vision) {
    // The engine: Tesseract always, the platform's own only where it exists.
    engineButton_->addItem(QStringLiteral("Tesseract"), 0);
    // The second argument is the item's data, so the engine is identified by 0 or 1 and not by its
    // title.
    if (vision.available) engineButton_->addItem(QStringLiteral("Apple Vision"), 1);
    SettingBinding::bind(engineButton_, QString::fromLatin1(Key::OCREngine));

    if (vision.available) {
        QStringList codes = vision.languages;
        LOG_VALUE(codes);
        // With the fallback there is at least one code, so index 0, chosen below for an unknown
        // stored language, is a real item.
        if (codes.isEmpty()) codes = {QString::fromLatin1(Key::VisionLanguageFallback)};
        languagesButton_->clear();
        // Items follow the order of codes, so a position in codes is also an item index. With
        // codes en, fr and a stored fr the index is 1; a stored de gives -1, which becomes 0.
        for (const QString& code : codes) languagesButton_->addItem(visionLanguageName(code), code);
        // A stored language no code equals selects the first; none leaves the pop-up as it is.
        if (const auto stored = Platform::UserDefaults::standard().stringValue(Key::VisionLanguage))
            languagesButton_->setCurrentIndex(std::max(0, int(codes.indexOf(*stored))));
        // The binding is made last, after filling and preselection have moved the current index,
        // so those moves happen before it exists.
        SettingBinding::bind(languagesButton_, QString::fromLatin1(Key::VisionLanguage));
        QWidget* notice = tabView_->widget(2);
        // removeTab takes the page out of the tab view without deleting it, so the pointer is
        // fetched first and the page deleted afterwards. notAvailable() returns null from then on.
        tabView_->removeTab(2);
        delete notice;
    } else {
        QWidget* settings = tabView_->widget(1);
        tabView_->removeTab(1);
        // This also deletes the language pop-up and both check boxes, which are children of the
        // page, so languagesButton() returns null. The notice moves up to index 1.
        delete settings;
    }
}

void TextRecognitionTab::doOpenHelp() { ProductSite::openHelp(QStringLiteral("ocr")); }
