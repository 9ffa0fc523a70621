/*
 * Ties a widget to one settings key in both directions. An edit arrives by the widget's signal and
 * goes through store(), which writes only real changes; a change in the store arrives by
 * notification and goes through refresh(), which sets the widget. The refreshing_ flag and a
 * signal blocker keep a refresh from being written back. A binding is a child object of its
 * widget, so the widget's children serve as the register that bind() and unbind() search.
 */
#include "Kit/SettingBinding.h"

#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// The same four kinds are told apart in connectControl() and refresh(); a new kind needs a branch
// in both.
bool isBindable(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractButton*>(control) ||
           qobject_cast<const QSpinBox*>(control) || qobject_cast<const QComboBox*>(control);
}

// Bool and floating-point types are left out, so item data of those types is stored as text.
bool isWholeNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// A pop-up item's data as the store keeps it: whole numbers as integers (an engine number is
// read back as one), everything else as text.
QVariant storedForm(const QVariant& data) {
    // An invalid value means "remove the key" to store(); it must not turn into an empty text.
    if (!data.isValid()) return QVariant();
    if (isWholeNumber(data)) return QVariant(data.toLongLong());
    return QVariant(data.toString());
}

// Reads the key in the form storedForm() writes for this data, so numbers are compared as integers
// and the rest as text. An item without data matches no stored value; refresh() handles it
// separately.
bool itemMatches(const QVariant& data, const Platform::UserDefaults& defaults, const QString& key) {
    if (!data.isValid()) return false;
    if (isWholeNumber(data)) return defaults.integerValue(key) == data.toLongLong();
    return defaults.stringValue(key) == data.toString();
}

}  // namespace

const QStringList& SettingBinding::placeholderOptions() {
    static const QStringList options = {
        displayNameOption,           displayPatternOption,          multipleValuesPlaceholderOption,
        noSelectionPlaceholderOption, notApplicablePlaceholderOption, nullPlaceholderOption,
    };
    return options;
}

// The store is not owned and has to outlive the binding. The first refresh() runs with the signals
// already connected, yet writes nothing back.
SettingBinding::SettingBinding(QWidget* control, const QString& name, const QString& key,
                               const QVariantMap& options, const QVariantMap& baseOptions,
                               Platform::UserDefaults* defaults)
    : QObject(control), control_(control), name_(name), key_(key), options_(options),
      baseOptions_(baseOptions), defaults_(defaults ? defaults : &Platform::UserDefaults::standard()) {
    connectControl();
    // A change made anywhere else shows at once; the observer goes away with the binding.
    Platform::NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(Platform::UserDefaults::didChangeNotification), defaults_, this,
        [this](const Platform::Notification&) {
            // A field being typed in keeps what the user typed.
            if (control_ && !(qobject_cast<QLineEdit*>(control_) && control_->hasFocus())) refresh();
        });
    refresh();
}

SettingBinding* SettingBinding::bind(QWidget* control, const QString& key, const QVariantMap& options,
                                     Platform::UserDefaults* defaults, const QString& name) {
    if (!control || !isBindable(control)) return nullptr;
    // Two bindings of one name would both write the widget's edits, so the old one goes first.
    unbind(control, name);
    return new SettingBinding(control, name, key, options, options, defaults);
}

void SettingBinding::unbind(QWidget* control, const QString& name) {
    // The list is a copy, so deleting a binding, which removes it from the widget's children, does
    // not disturb the loop.
    for (SettingBinding* binding : bindings(control))
        if (binding->name_ == name) delete binding;
}

SettingBinding* SettingBinding::rebind(SettingBinding* binding, const QVariantMap& options) {
    // Everything is copied out first, because the binding's members end with the delete. The
    // caller's pointer is dead afterwards; the returned one replaces it.
    QWidget* control = binding->control_;
    const QString name = binding->name_;
    const QString key = binding->key_;
    const QVariantMap base = binding->baseOptions_;
    Platform::UserDefaults* defaults = binding->defaults_;
    delete binding;
    return new SettingBinding(control, name, key, options, base, defaults);
}

QList<SettingBinding*> SettingBinding::bindings(const QWidget* control) {
    if (!control) return {};
    return control->findChildren<SettingBinding*>(Qt::FindDirectChildrenOnly);
}

void SettingBinding::connectControl() {
    if (auto* field = qobject_cast<QLineEdit*>(control_)) {
        connect(field, &QLineEdit::editingFinished, this, [this, field] {
            // An empty field gives an invalid value, which removes the key instead of storing an
            // empty text.
            store(field->text().isEmpty() ? QVariant() : QVariant(field->text()));
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(control_)) {
        connect(button, &QAbstractButton::toggled, this, [this](bool on) { store(on); });
    } else if (auto* spin = qobject_cast<QSpinBox*>(control_)) {
        // Widened to 64 bits, the integer form that storedForm() uses too.
        connect(spin, &QSpinBox::valueChanged, this, [this](int value) { store(qint64(value)); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control_)) {
        // Only the user's choice is stored, not a selection made by code.
        connect(combo, &QComboBox::activated, this,
                [this, combo](int index) { store(storedForm(combo->itemData(index))); });
    }
}

void SettingBinding::store(const QVariant& value) {
    if (refreshing_) return;
    const auto current = defaults_->object(key_);
    // Nothing to do if the key already holds this value, or if it is to be removed and is absent.
    // Leaving a field emits editingFinished even without an edit, and this spares the write and
    // the synchronisation then.
    if (value.isValid() ? (current && *current == value) : !current) return;
    defaults_->setObject(value, key_);
    defaults_->synchronize();
}

void SettingBinding::refresh() {
    if (!control_) return;
    refreshing_ = true;
    // Blocks the widget's signals for other listeners as well: they do not hear of a value set by
    // a refresh.
    const QSignalBlocker blocker(control_);
    if (auto* field = qobject_cast<QLineEdit*>(control_)) {
        const auto text = defaults_->stringValue(key_);
        // Setting the same text again would move the cursor and drop the undo history.
        if (field->text() != text.value_or(QString())) field->setText(text.value_or(QString()));
        const QVariant placeholder = options_.value(nullPlaceholderOption);
        if (placeholder.typeId() == QMetaType::QString) field->setPlaceholderText(placeholder.toString());
    } else if (auto* button = qobject_cast<QAbstractButton*>(control_)) {
        button->setChecked(defaults_->boolForKey(key_));
    } else if (auto* spin = qobject_cast<QSpinBox*>(control_)) {
        // Bounded in 64 bits before the cast: with a range of 0 to 100, a stored 5000000000 shows
        // as 100 instead of being cut to an unrelated int. The stored value stays as it is.
        spin->setValue(int(qBound(qint64(spin->minimum()), defaults_->integerForKey(key_), qint64(spin->maximum()))));
    } else if (auto* combo = qobject_cast<QComboBox*>(control_)) {
        // The item carrying the stored value; without a value, or with one no item carries, the
        // item without data ("Original"). A pop-up without such an item keeps its selection then.
        int index = -1;
        // For items with no data, 1 and 2, a stored 2 gives index 2. A stored 7 matches nothing,
        // so the second loop picks index 0. Both loops stop at the first hit.
        if (defaults_->contains(key_))
            for (int i = 0; index < 0 && i < combo->count(); ++i)
                if (itemMatches(combo->itemData(i), *defaults_, key_)) index = i;
        for (int i = 0; index < 0 && i < combo->count(); ++i)
            if (!combo->itemData(i).isValid()) index = i;
        if (index >= 0) combo->setCurrentIndex(index);
    }
    refreshing_ = false;
}
