#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;

// The Tesseract languages installed, each with a check box and its title in the interface's
// language; a change of the checks stores the chosen codes, joined by "+", in the setting
// "languages". Each showing reads the list again.
class VyrOCRLanguageViewController : public QWidget {
    Q_OBJECT
public:
    explicit VyrOCRLanguageViewController(QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    // Reads the languages, their titles and the checks from the setting again.
    void reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void itemChanged(QListWidgetItem* item);

    QListWidget* list_;
    bool loading_ = false;
};
