#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;

// The Tesseract languages installed, each with a check box; a change of the checks stores the
// chosen codes, joined by "+", in the setting "languages".
class VyrOCRLanguageViewController : public QWidget {
    Q_OBJECT
public:
    explicit VyrOCRLanguageViewController(QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    // Reads the checks from the setting again.
    void reload();

private:
    void itemChanged(QListWidgetItem* item);

    QListWidget* list_;
    bool loading_ = false;
};
