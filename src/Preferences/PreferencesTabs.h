#pragma once

#include <QHash>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class GeneralTab;
class QAbstractButton;
class QButtonGroup;
class QVBoxLayout;
class QVariantAnimation;
class SqueezeTab;
class TextRecognitionTab;

// The preferences window's content: a row of tab buttons (icon over label) and the selected
// tab's view below it. The tabs are General, Text Recognition and Squeeze. The window takes
// the selected tab's label as its title, and each tab keeps its own size: selecting a tab
// resizes the window to it, animated, with its top edge where it was. Every showing looks the
// labels and the tabs' texts up in the string table again.
//
// The application opens it through shared() (doOpenPreferences:, doOpenPreferencesOCR:);
// the window lives for the rest of the process. Main thread only.
class PreferencesTabs : public QWidget {
    Q_OBJECT

public:
    explicit PreferencesTabs(QWidget* parent = nullptr);
    ~PreferencesTabs() override;

    // The application's preferences window, made on first use.
    static PreferencesTabs& shared();
    // Shows the shared window (brought to the front), and then its text-recognition tab.
    static void openPreferences();
    static void openPreferencesOCR();
    void showWindow();

    // The index of the last tab added, -1 before the first.
    int tabIndex() const { return tabIndex_; }
    int tabIndexGeneral() const { return tabIndexGeneral_; }
    int tabIndexOCR() const { return tabIndexOCR_; }
    int tabIndexSqueeze() const { return tabIndexSqueeze_; }
    // Kept for a tab of observed folders, which the window does not have.
    int tabIndexObserve() const { return tabIndexObserve_; }

    int count() const { return int(items_.size()); }
    QString tabLabel(int index) const;
    QString tabImageName(int index) const;
    QWidget* tabView(int index) const;
    QAbstractButton* tabButton(int index) const;
    int selectedTabIndex() const { return selected_; }
    void setSelectedTabIndex(int index);
    // The view size recorded for a tab when it was last about to be selected.
    std::optional<QSize> recordedSize(int index) const;
    // The window's resize to the selected tab is under way.
    bool isResizing() const;

    GeneralTab* generalTab() const;
    TextRecognitionTab* textRecognitionTab() const;
    SqueezeTab* squeezeTab() const;

public slots:
    void selectOCR();

protected:
    // Before a tab is shown, and after it is.
    virtual void tabViewWillSelect(int index);
    virtual void tabViewDidSelect(int index);
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TabViewItem {
        QString label;
        QString imageName;
        QPointer<QWidget> view;
        QAbstractButton* button = nullptr;
    };
    void addTabViewItem(const QString& label, const QString& imageName, QWidget* view,
                        int& indexField);
    void relocalize();
    void updateIcons();
    void resizeWindowTo(const QSize& viewSize);
    // What the window holds besides the selected tab's view.
    QSize chromeSize() const;

    std::vector<TabViewItem> items_;
    std::optional<QHash<QWidget*, QSize>> tabViewSizes_;
    int tabIndex_ = -1;
    int tabIndexGeneral_ = 0;
    int tabIndexSqueeze_ = 0;
    int tabIndexObserve_ = 0;
    int tabIndexOCR_ = 0;
    int selected_ = -1;
    QWidget* toolbar_;
    QWidget* rule_;
    QButtonGroup* buttons_;
    QVBoxLayout* contentLayout_;
    QVariantAnimation* resizeAnimation_;
};
