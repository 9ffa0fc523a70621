#pragma once

#include <QString>

#include <optional>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

// Run-time localisation of texts and of widgets from the application's string table
// (Platform::StringTable). Interface files are written with base-language texts; `localize`
// replaces every visible text in place by its entry and keeps no state of its own, so calling
// it again looks the current texts up again.
//
// Main thread only, like all widget work; the string operations are safe from any thread.
class QZLocalize {
public:
    // The default handed to the look-up; getting it back means the table lacks the key.
    static constexpr const char* notFoundMarker = "__QZ_NOT_FOUND__";
    // A text field's placeholder is looked up as "<placeholder>.Placeholder".
    static constexpr const char* placeholderKeyFormat = "%1.Placeholder";

    // The table's entry for text; none when the table lacks it.
    static std::optional<QString> localizedString(const QString& text);
    // The entry for text with every "..." turned into "…"; the text unchanged when there is no
    // entry (an empty text included).
    static QString localize(const QString& text);

    // Localises the widget and, where its rule says so, what lies below it:
    //   any widget          its tool tip, then each child widget;
    //   QAbstractButton     its menu; its text, except for an icon-only tool button and a
    //                       pop-up (a tool button that pops its menu up at once); its tool tip;
    //   QComboBox           its tool tip and the text of every item;
    //   QTableView/QTreeView the context-menu actions and the column titles of the model's
    //                       horizontal header (the cells are not visited);
    //   QLineEdit           its placeholder through the "%@.Placeholder" key (the composed key
    //                       itself when the table lacks it); its tool tip; its text by the value
    //                       rule; then its settings bindings (Kit/SettingBinding.h);
    //   QLabel              its tool tip and its text by the value rule;
    //   QGroupBox           its title, its tool tip, then each child widget;
    //   QTabWidget          every tab label, its tool tip, then each child widget;
    //   QTabBar             (segments) every tab label and its tool tip;
    //   QToolBar/QMenu/QMenuBar as the overloads below.
    // Value rule: the objectName is the identifier; when its entry differs from it, the entry
    // becomes the text, otherwise the text is localised itself.
    static void localize(QWidget* widget);
    // Its title, then every item (text, then its submenu).
    static void localize(QMenu* menu);
    // Its text, then its submenu.
    static void localize(QAction* action);
    // Its window title, then every item: text, icon text and tool tip (and its menu), or the
    // widget of a widget item.
    static void localize(QToolBar* toolBar);

    // Re-localises the placeholder options of the widget's settings bindings; a binding with a
    // changed option is unbound and bound again to the same key with the new options.
    static void localizeBindings(QWidget* widget);

private:
    static void localizeChildren(QWidget* widget);
    static void localizeToolTip(QWidget* widget);
    static void localizePlaceholder(class QLineEdit* field);
};
