#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

namespace Platform {
class UserDefaults;
}

// Keeps a control in step with one key of the settings store, the way interface files bind
// controls to the user defaults elsewhere: the control shows the stored value (and follows
// changes made anywhere else), and the user's edits are written back at once, each followed by
// a synchronisation.
//
// Controls: QLineEdit (text; an emptied field removes the key), QAbstractButton (checked, as a
// bool), QSpinBox (value, as an integer), QComboBox (the chosen item's data: a whole number is
// stored as an integer, such as an engine number, anything else as text, such as a mode id;
// choosing an item without data removes the key, and a key without value, or with a value no
// item carries, shows the item without data).
//
// Options carry the placeholder texts of the binding under the names below; a QLineEdit shows
// the "NSNullPlaceholder" text while the key has no value. QZLocalize::localizeBindings
// localises the string options through the keys "<text>.<binding>.<option>".
//
// The binding is a child of its control and goes away with it. Main thread only.
class SettingBinding : public QObject {
    Q_OBJECT

public:
    static constexpr const char* valueBinding = "value";

    static constexpr const char* displayNameOption = "NSDisplayName";
    static constexpr const char* displayPatternOption = "NSDisplayPattern";
    static constexpr const char* multipleValuesPlaceholderOption = "NSMultipleValuesPlaceholder";
    static constexpr const char* noSelectionPlaceholderOption = "NSNoSelectionPlaceholder";
    static constexpr const char* notApplicablePlaceholderOption = "NSNotApplicablePlaceholder";
    static constexpr const char* nullPlaceholderOption = "NSNullPlaceholder";
    // The six options whose string values are localised, in the order they are localised.
    static const QStringList& placeholderOptions();

    // Binds `name` of the control to `key` of the store (the standard store when none is
    // given), replacing a binding of the same name. Null for a control of another kind.
    static SettingBinding* bind(QWidget* control, const QString& key, const QVariantMap& options = {},
                                Platform::UserDefaults* defaults = nullptr,
                                const QString& name = QString::fromLatin1(valueBinding));
    static void unbind(QWidget* control, const QString& name = QString::fromLatin1(valueBinding));
    // Unbinds and binds again to the same store and key with new options; the binding's base
    // options stay. Answers the new binding.
    static SettingBinding* rebind(SettingBinding* binding, const QVariantMap& options);
    static QList<SettingBinding*> bindings(const QWidget* control);

    QWidget* control() const { return control_; }
    QString name() const { return name_; }
    QString key() const { return key_; }
    Platform::UserDefaults& defaults() const { return *defaults_; }
    QVariantMap options() const { return options_; }
    // The options the control was first bound with, before any localisation.
    QVariantMap baseOptions() const { return baseOptions_; }

    // Shows the stored value again.
    void refresh();

private:
    SettingBinding(QWidget* control, const QString& name, const QString& key,
                   const QVariantMap& options, const QVariantMap& baseOptions,
                   Platform::UserDefaults* defaults);
    void connectControl();
    void store(const QVariant& value);

    QPointer<QWidget> control_;
    QString name_;
    QString key_;
    QVariantMap options_;
    QVariantMap baseOptions_;
    Platform::UserDefaults* defaults_;
    bool refreshing_ = false;
};
