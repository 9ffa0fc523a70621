#include "Kit/OCR/VyrOCRLanguageViewController.h"

#include "Kit/VyrLocalize.h"
#include "Kit/OCR/VyrOCRLanguages.h"
#include "Kit/OCR/VyrOCRSettings.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kCodeRole = Qt::UserRole;
}

VyrOCRLanguageViewController::VyrOCRLanguageViewController(QWidget* parent)
    : QWidget(parent), list_(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(lc(QStringLiteral("Languages of the text recognition:")), this));
    layout->addWidget(list_);
    connect(list_, &QListWidget::itemChanged, this, &VyrOCRLanguageViewController::itemChanged);
    reload();
}

void VyrOCRLanguageViewController::reload() {
    loading_ = true;
    list_->clear();
    const QStringList chosen =
        VyrOCRSettings::languages().split(QLatin1Char('+'), Qt::SkipEmptyParts);
    // Titles in the interface's language, in that language's order.
    std::vector<VyrOCRLanguage> languages = VyrOCRLanguages::sharedObject().languages();
    for (VyrOCRLanguage& language : languages) language.title = lc(language.title);
    std::stable_sort(languages.begin(), languages.end(), [](const VyrOCRLanguage& a, const VyrOCRLanguage& b) {
        return a.title.localeAwareCompare(b.title) < 0;
    });
    for (const VyrOCRLanguage& language : languages) {
        auto* item = new QListWidgetItem(language.title, list_);
        item->setData(kCodeRole, language.code);
        item->setToolTip(language.code);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen.contains(language.code) ? Qt::Checked : Qt::Unchecked);
    }
    loading_ = false;
}

void VyrOCRLanguageViewController::showEvent(QShowEvent* event) {
    // Every showing reads the installed languages, the checks and the titles again.
    reload();
    QWidget::showEvent(event);
}

void VyrOCRLanguageViewController::itemChanged(QListWidgetItem* item) {
    if (loading_ || !item) return;
    // The recognition needs a language: the last checked one cannot be unchecked.
    bool anyChecked = false;
    for (int row = 0; row < list_->count(); ++row)
        anyChecked = anyChecked || list_->item(row)->checkState() == Qt::Checked;
    if (!anyChecked) {
        loading_ = true;
        item->setCheckState(Qt::Checked);
        loading_ = false;
        return;
    }
    // The order of the setting stays (Tesseract prefers the first language), a newly
    // checked language goes last, and codes that are not installed now are kept for later.
    QStringList codes = VyrOCRSettings::languages().split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem* entry = list_->item(row);
        const QString code = entry->data(kCodeRole).toString();
        if (entry->checkState() == Qt::Checked) {
            if (!codes.contains(code)) codes.push_back(code);
        } else {
            codes.removeAll(code);
        }
    }
    VyrOCRSettings::setLanguages(codes.join(QLatin1Char('+')));
}
