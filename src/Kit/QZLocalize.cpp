/*
 * Replaces the texts shown by Qt widgets, menus and actions with entries of the application's
 * string table, in place. The widget entry point tests for concrete classes in turn, applies the
 * rule of the first match and returns; a widget matching none has its tool tip looked up and its
 * direct children walked, which is how a whole window is covered. The text look-up falls back to
 * its input, so a text without an entry stays. Line edits carry two dynamic properties that let a
 * repeated pass start again from the base placeholder.
 */
#include "Kit/QZLocalize.h"

#include "Kit/SettingBinding.h"
#include "Kit/XIBLocalizable.h"
#include "Platform/StringTable.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWidgetAction>

namespace {

// A localised placeholder remembers the base text it came from, so that localising the field
// again composes the key from the base text, not from the translation (which would turn a
// translated placeholder into "<translation>.Placeholder").
constexpr char kBasePlaceholder[] = "_qz_basePlaceholder";
// The text the last pass put into the field. While the field still shows it, the stored base text
// is current; any other placeholder is a new base text.
constexpr char kShownPlaceholder[] = "_qz_shownPlaceholder";

bool isIconOnly(const QAbstractButton* button) {
    const auto* tool = qobject_cast<const QToolButton*>(button);
    return tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull();
}

// Only a menu opened by the whole button counts; in the other popup modes the button's text is
// still localised.
bool isPopUp(const QAbstractButton* button) {
    const auto* tool = qobject_cast<const QToolButton*>(button);
    return tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup;
}

QMenu* menuOf(const QAbstractButton* button) {
    if (const auto* push = qobject_cast<const QPushButton*>(button)) return push->menu();
    if (const auto* tool = qobject_cast<const QToolButton*>(button)) return tool->menu();
    return nullptr;
}

// The setter runs only on a real change, which spares change signals and repaints. Both callables
// run at once, so they may capture loop variables by reference.
template <typename Get, typename Set>
void replaceText(Get get, Set set) {
    const QString text = get();
    if (text.isNull()) return;
    const QString localized = QZLocalize::localize(text);
    if (localized != text) set(localized);
}

// The identifier's entry when it has one, else the widget's own text localised.
QString valueRuleText(const QWidget* widget, const QString& current) {
    const QString identifier = widget->objectName();
    // localize returns its input when there is no entry, so a result equal to the identifier means
    // none. With objectName "titleLabel" and the entry "Welcome" the widget shows "Welcome"
    // whatever its text was; without that entry its current text is the key.
    const QString candidate = QZLocalize::localize(identifier);
    if (!identifier.isEmpty() && candidate != identifier) return candidate;
    return QZLocalize::localize(current);
}

void localizeHeaderTitles(QAbstractItemView* view) {
    QAbstractItemModel* model = view->model();
    if (!model) return;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QVariant title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole);
        // A model may answer with a number or an invalid variant, which is no key and stays as it
        // is.
        if (title.typeId() != QMetaType::QString) continue;
        const QString localized = QZLocalize::localize(title.toString());
        if (localized != title.toString())
            model->setHeaderData(column, Qt::Horizontal, localized, Qt::DisplayRole);
    }
}

void localizeContextActions(QWidget* widget) {
    if (widget->contextMenuPolicy() != Qt::ActionsContextMenu) return;
    for (QAction* action : widget->actions()) QZLocalize::localize(action);
}

// The start-up macro builds further identifiers from its argument, so it needs a plain function
// name, not a qualified one.
void installXIBLocalizable() { XIBLocalizable::install(); }

}  // namespace

// Interface files that set "localizeName" work without any call at start; this file is part of
// every program that localises anything.
Q_COREAPP_STARTUP_FUNCTION(installXIBLocalizable)

std::optional<QString> QZLocalize::localizedString(const QString& text) {
    const QString marker = QString::fromLatin1(notFoundMarker);
    const QString found = Platform::StringTable::main().lookup(text).value_or(marker);
    // An entry whose value is the marker itself counts as missing too.
    if (found == marker) return std::nullopt;
    return found;
}

QString QZLocalize::localize(const QString& text) {
    if (text.isEmpty()) return text;
    const std::optional<QString> found = localizedString(text);
    if (!found) return text;
    // The key keeps its dots; only the entry is changed. An entry "Open..." for the key "Open..."
    // gives "Open…", and a later pass then looks up "Open…".
    QString result = *found;
    result.replace(QStringLiteral("..."), QString(QChar(0x2026)));
    return result;
}

void QZLocalize::localizeToolTip(QWidget* widget) {
    replaceText([&] { return widget->toolTip(); }, [&](const QString& t) { widget->setToolTip(t); });
}

void QZLocalize::localizeChildren(QWidget* widget) {
    // Direct children only, since localize descends by itself. A recursive search would visit
    // deeper widgets repeatedly and reach inner parts, such as a spin box's line edit, that their
    // owner's rule leaves out.
    const QList<QWidget*> children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) localize(child);
}

void QZLocalize::localizePlaceholder(QLineEdit* field) {
    const QString shown = field->placeholderText();
    if (shown.isEmpty()) return;
    // A binding with a null placeholder owns the field's placeholder; it localises it itself.
    for (const SettingBinding* binding : SettingBinding::bindings(field))
        if (binding->options().value(SettingBinding::nullPlaceholderOption).typeId() == QMetaType::QString) return;
    QString base = shown;
    // First pass: "Name" is looked up as "Name.Placeholder" and, say, "Nom" is shown. Second pass:
    // the field shows "Nom", equal to the stored text, so the base is "Name" again. Had the
    // program set "City" meanwhile, the texts would differ and "City" would become the base.
    if (field->property(kShownPlaceholder).toString() == shown) base = field->property(kBasePlaceholder).toString();
    const QString localized = localize(QString::fromLatin1(placeholderKeyFormat).arg(base));
    field->setPlaceholderText(localized);
    field->setProperty(kBasePlaceholder, base);
    field->setProperty(kShownPlaceholder, localized);
}

void QZLocalize::localize(QWidget* widget) {
    // The tool bar overload passes on the result of widgetForAction, which can be null.
    if (!widget) return;
    // Menus and tool bars met as plain child widgets go to their own overloads; the generic rule
    // at the end would cover only their tool tips and child widgets.
    if (auto* menu = qobject_cast<QMenu*>(widget)) return localize(menu);
    if (auto* toolBar = qobject_cast<QToolBar*>(widget)) return localize(toolBar);

    if (auto* menuBar = qobject_cast<QMenuBar*>(widget)) {
        for (QAction* action : menuBar->actions()) {
            if (action->menu()) localize(action->menu());
            else localize(action);
        }
        localizeToolTip(menuBar);
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (QMenu* menu = menuOf(button)) localize(menu);
        if (!isIconOnly(button) && !isPopUp(button))
            replaceText([&] { return button->text(); }, [&](const QString& t) { button->setText(t); });
        localizeToolTip(button);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        localizeToolTip(combo);
        for (int i = 0; i < combo->count(); ++i)
            replaceText([&] { return combo->itemText(i); }, [&](const QString& t) { combo->setItemText(i, t); });
        return;
    }
    if (qobject_cast<QTableView*>(widget) || qobject_cast<QTreeView*>(widget)) {
        auto* view = static_cast<QAbstractItemView*>(widget);
        localizeContextActions(view);
        localizeHeaderTitles(view);
        return;
    }
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        localizePlaceholder(field);
        localizeToolTip(field);
        const QString text = valueRuleText(field, field->text());
        // Setting the text clears the undo history and moves the cursor, so it is skipped when
        // nothing changes.
        if (text != field->text()) field->setText(text);
        localizeBindings(field);
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        localizeToolTip(label);
        const QString text = valueRuleText(label, label->text());
        if (text != label->text()) label->setText(text);
        return;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        // Its inner line edit holds a number, not a text of the interface.
        localizeToolTip(spin);
        return;
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        replaceText([&] { return box->title(); }, [&](const QString& t) { box->setTitle(t); });
        localizeToolTip(box);
        localizeChildren(box);
        return;
    }
    // The pages sit in the tab widget's internal stack, a direct child that takes the generic rule
    // and so leads to every page, hidden ones included.
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            replaceText([&] { return tabs->tabText(i); }, [&](const QString& t) { tabs->setTabText(i, t); });
        localizeToolTip(tabs);
        // Its tab bar shows the labels just localised.
        for (QWidget* child : tabs->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != tabs->tabBar()) localize(child);
        return;
    }
    if (auto* bar = qobject_cast<QTabBar*>(widget)) {
        // A row of labelled segments: every label, then the tool tip.
        for (int i = 0; i < bar->count(); ++i)
            replaceText([&] { return bar->tabText(i); }, [&](const QString& t) { bar->setTabText(i, t); });
        localizeToolTip(bar);
        return;
    }
    localizeToolTip(widget);
    localizeChildren(widget);
}

void QZLocalize::localize(QMenu* menu) {
    if (!menu) return;
    replaceText([&] { return menu->title(); }, [&](const QString& t) { menu->setTitle(t); });
    for (QAction* action : menu->actions()) localize(action);
}

void QZLocalize::localize(QAction* action) {
    if (!action || action->isSeparator()) return;
    replaceText([&] { return action->text(); }, [&](const QString& t) { action->setText(t); });
    // For a submenu added with addMenu, the title is this action's text, already replaced above;
    // looking it up again changes it only when the translation is itself a key.
    if (QMenu* submenu = action->menu()) localize(submenu);
}

void QZLocalize::localize(QToolBar* toolBar) {
    if (!toolBar) return;
    replaceText([&] { return toolBar->windowTitle(); }, [&](const QString& t) { toolBar->setWindowTitle(t); });
    for (QAction* action : toolBar->actions()) {
        if (action->isSeparator()) continue;
        if (auto* widgetAction = qobject_cast<QWidgetAction*>(action)) {
            localize(toolBar->widgetForAction(widgetAction));
            continue;
        }
        replaceText([&] { return action->text(); }, [&](const QString& t) { action->setText(t); });
        // An action without an icon text or tool tip of its own derives them from its text, which
        // is already localised at this point.
        replaceText([&] { return action->iconText(); }, [&](const QString& t) { action->setIconText(t); });
        replaceText([&] { return action->toolTip(); }, [&](const QString& t) { action->setToolTip(t); });
        if (QMenu* menu = action->menu()) localize(menu);
    }
}

void QZLocalize::localizeBindings(QWidget* widget) {
    if (!widget) return;
    for (SettingBinding* binding : SettingBinding::bindings(widget)) {
        QVariantMap options = binding->baseOptions();
        bool replaced = false;
        for (const QString& option : SettingBinding::placeholderOptions()) {
            const QVariant value = options.value(option);
            if (value.typeId() != QMetaType::QString) continue;
            // The multi-argument arg fills all three places in one pass, so a "%1" inside the
            // option's text survives. A text "None" on a binding named "value" gives "None.value."
            // plus the option name; this key itself becomes the option when the table lacks it.
            const QString key =
                QStringLiteral("%1.%2.%3").arg(value.toString(), binding->name(), option);
            options.insert(option, localize(key));
            replaced = true;
        }
        if (replaced) SettingBinding::rebind(binding, options);
    }
}
