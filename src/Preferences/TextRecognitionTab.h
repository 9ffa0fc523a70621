#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include "Common/ExtensionView.h"

// The text-recognition settings: the engine ("OCREngine"), the Tesseract languages through
// the recognition kit's own language view (VyrOCRLanguageViewController) in a container, and
// the platform engine's settings, which only show where that engine exists. Without it the
// inner tab view keeps its notice in their place.
//
// Inner tab view items: 0 the Tesseract languages, 1 the platform engine's settings (kept
// only when it is available), 2 the notice that it is not (kept only when it is not).
class TextRecognitionTab : public QWidget {
    Q_OBJECT

public:
    // What the platform's recognition engine offers; this system has none (VyrOCRVision).
    struct Vision {
        bool available = false;
        QStringList languages;
        static Vision system();
    };

    explicit TextRecognitionTab(QWidget* parent = nullptr);
    explicit TextRecognitionTab(const Vision& vision, QWidget* parent = nullptr);

    ExtensionView* extView() const { return extView_; }
    QComboBox* languagesButton() const { return languagesButton_; }
    QComboBox* engineButton() const { return engineButton_; }
    QTabWidget* tabView() const { return tabView_; }
    // The notice's view; none once it was removed.
    QWidget* notAvailable() const { return notAvailable_; }

public slots:
    void doOpenHelp();

private:
    void fill(const Vision& vision);

    QPointer<ExtensionView> extView_;
    QPointer<QComboBox> languagesButton_;
    QComboBox* engineButton_;
    QPointer<QTabWidget> tabView_;
    QPointer<QWidget> notAvailable_;
};
