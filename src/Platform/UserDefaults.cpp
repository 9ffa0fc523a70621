/*
 * Keeps settings in an INI file through QSettings, with an in-memory map of registered values as
 * the fallback. Scalars pass through encodeForFile on the way in and decodeFromFile on the way
 * out, so a change to one needs the matching change in the other. The typed reads start from
 * object(), which does the lookup under the mutex, and then convert their own copy without it.
 * Writers change state under the mutex and post the notification after releasing it. The mutex is
 * not recursive, so code that holds it must not call another method that locks.
 */
#include "Platform/UserDefaults.h"

#include "Platform/NotificationCenter.h"
#include "Platform/PropertyList.h"

#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

namespace Platform {

namespace {

// Scalars go to the INI file as tagged text so that a bool comes back as a bool and a number
// as a number; texts that begin with the tag character get it doubled.
constexpr QChar kTag = u'@';

// The number 5 becomes "@Int(5)", and the text "@home" becomes "@@home" so that it cannot be taken
// for a tag.
QVariant encodeForFile(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QString(value.toBool() ? "@Bool(true)" : "@Bool(false)");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("@Int(%1)").arg(value.toLongLong());
    // Kept apart from the signed types so that values above the signed 64-bit maximum keep their
    // digits.
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QStringLiteral("@Int(%1)").arg(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        // Seventeen significant digits are enough for a double to read back as exactly the same
        // value.
        return QStringLiteral("@Real(%1)").arg(QString::number(value.toDouble(), 'g', 17));
    case QMetaType::QString: {
        const QString text = value.toString();
        return text.startsWith(kTag) ? QVariant(kTag + text) : QVariant(text);
    }
    default:
        // Other types, such as byte arrays, lists and maps, are left to QSettings' own encoding.
        return value;
    }
}

// With the tag "@Int", the text "@Int(42)" gives the payload "42". On a mismatch `payload` stays
// untouched.
bool taggedPayload(const QString& text, const char* tag, QString* payload) {
    const QString open = QString::fromLatin1(tag) + u'(';
    if (!text.startsWith(open) || !text.endsWith(u')')) return false;
    *payload = text.mid(open.size(), text.size() - open.size() - 1);
    return true;
}

QVariant decodeFromFile(const QVariant& stored) {
    if (stored.typeId() != QMetaType::QString) return stored;
    const QString text = stored.toString();
    if (!text.startsWith(kTag)) return text;
    // Undoes the doubling: "@@Int(5)" was stored for the text "@Int(5)" and must not become a
    // number.
    if (text.startsWith(QStringLiteral("@@"))) return text.mid(1);
    QString payload;
    bool ok = false;
    if (taggedPayload(text, "@Bool", &payload)) {
        if (payload == u"true") return true;
        if (payload == u"false") return false;
    } else if (taggedPayload(text, "@Int", &payload)) {
        // Signed is tried first, so integers come back as qlonglong whatever their width was; only
        // those too large for it, such as 18446744073709551615, fall through to unsigned.
        const qlonglong n = payload.toLongLong(&ok);
        if (ok) return n;
        const qulonglong u = payload.toULongLong(&ok);
        if (ok) return u;
    } else if (taggedPayload(text, "@Real", &payload)) {
        const double d = payload.toDouble(&ok);
        if (ok) return d;
    }
    // A hand-edited value that merely looks like a tag stays text.
    return text;
}

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

std::optional<double> numberInText(const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    // Never destroyed: threads still at work when the process ends read settings too. Every
    // write is synchronised at once, so nothing waits for an exit to be written.
    static UserDefaults* store = new UserDefaults(standardFilePath());
    return *store;
}

QString UserDefaults::standardFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quillo/Quillo.conf");
}

UserDefaults::UserDefaults(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

UserDefaults::~UserDefaults() {
    QMutexLocker lock(&mutex_);
    settings_->sync();
}

QString UserDefaults::filePath() const {
    QMutexLocker lock(&mutex_);
    return settings_->fileName();
}

void UserDefaults::registerDefaults(const QVariantMap& defaults) {
    {
        // The inner block ends the lock before the notification goes out: an observer called at
        // once may read the store and would otherwise deadlock on the mutex.
        QMutexLocker lock(&mutex_);
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) registered_.insert(it.key(), it.value());
    }
    postDidChange();
}

QVariantMap UserDefaults::registeredDefaults() const {
    QMutexLocker lock(&mutex_);
    return registered_;
}

// A stored value hides the registered one even when its type does not suit the reader: with the
// text "maybe" stored, boolValue gives none and does not fall back to a registered bool.
std::optional<QVariant> UserDefaults::object(const QString& key) const {
    QMutexLocker lock(&mutex_);
    if (settings_->contains(key)) return decodeFromFile(settings_->value(key));
    const auto it = registered_.constFind(key);
    if (it != registered_.cend()) return it.value();
    return std::nullopt;
}

std::optional<bool> UserDefaults::boolValue(const QString& key) const {
    const auto value = object(key);
    if (!value) return std::nullopt;
    if (value->typeId() == QMetaType::Bool) return value->toBool();
    if (isNumber(*value)) return value->toDouble() != 0.0;
    if (value->typeId() == QMetaType::QString) {
        const QString text = value->toString().trimmed().toLower();
        if (text == u"yes" || text == u"true") return true;
        if (text == u"no" || text == u"false") return false;
        // Numeric text counts as well: "2.5" is true and "0" is false, while other words give
        // none.
        if (const auto number = numberInText(text)) return *number != 0.0;
    }
    return std::nullopt;
}

std::optional<qint64> UserDefaults::integerValue(const QString& key) const {
    const auto value = object(key);
    if (!value) return std::nullopt;
    if (value->typeId() == QMetaType::Bool) return value->toBool() ? 1 : 0;
    // Reals are handled before the general number case because QVariant's own conversion rounds:
    // 2.7 must give 2 here, and -2.7 gives -2.
    if (value->typeId() == QMetaType::Double || value->typeId() == QMetaType::Float) {
        const double d = value->toDouble();
        if (!std::isfinite(d)) return std::nullopt;
        return static_cast<qint64>(std::trunc(d));
    }
    if (isNumber(*value)) return value->toLongLong();
    if (value->typeId() == QMetaType::QString) {
        bool ok = false;
        // Whole numbers are parsed directly first, since a detour through double would turn
        // 9007199254740993 into 9007199254740992. Text such as "12.7" fails here and is truncated
        // to 12 below.
        const qint64 n = value->toString().trimmed().toLongLong(&ok);
        if (ok) return n;
        if (const auto number = numberInText(value->toString())) {
            // The limit lies just under 2^63, about 9.22e18, beyond which the cast is undefined;
            // "1e19" therefore gives none.
            if (std::fabs(*number) < 9.2e18) return static_cast<qint64>(std::trunc(*number));
        }
    }
    return std::nullopt;
}

std::optional<double> UserDefaults::doubleValue(const QString& key) const {
    const auto value = object(key);
    if (!value) return std::nullopt;
    if (value->typeId() == QMetaType::Bool) return value->toBool() ? 1.0 : 0.0;
    if (isNumber(*value)) return value->toDouble();
    if (value->typeId() == QMetaType::QString) return numberInText(value->toString());
    return std::nullopt;
}

std::optional<QString> UserDefaults::stringValue(const QString& key) const {
    const auto value = object(key);
    if (!value) return std::nullopt;
    if (value->typeId() == QMetaType::QString) return value->toString();
    // Bools read as "1" or "0", where QVariant's own conversion would give "true" or "false".
    if (value->typeId() == QMetaType::Bool) return QString(value->toBool() ? "1" : "0");
    if (isNumber(*value)) return value->toString();
    return std::nullopt;
}

std::optional<QByteArray> UserDefaults::dataValue(const QString& key) const {
    const auto value = object(key);
    // Only a byte array qualifies; text is not converted to data.
    if (!value || value->typeId() != QMetaType::QByteArray) return std::nullopt;
    return value->toByteArray();
}

void UserDefaults::setObject(const QVariant& value, const QString& key) {
    // Handed over before the mutex is taken, because removeObject locks it and posts the
    // notification itself.
    if (!value.isValid()) {
        removeObject(key);
        return;
    }
    {
        QMutexLocker lock(&mutex_);
        settings_->setValue(key, encodeForFile(value));
    }
    postDidChange();
}

// Only the user's value goes, so a registered value under the same key becomes visible again.
void UserDefaults::removeObject(const QString& key) {
    {
        QMutexLocker lock(&mutex_);
        settings_->remove(key);
    }
    postDidChange();
}

bool UserDefaults::synchronize() {
    QMutexLocker lock(&mutex_);
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

QVariantMap UserDefaults::persistentDomain() const {
    QMutexLocker lock(&mutex_);
    QVariantMap values;
    for (const QString& key : settings_->allKeys()) values.insert(key, decodeFromFile(settings_->value(key)));
    return values;
}

QVariantMap UserDefaults::dictionaryRepresentation() const {
    // Each of the two calls takes the lock for itself, so none may be held here. The result is not
    // one atomic snapshot: a write on another thread can fall between them.
    QVariantMap values = registeredDefaults();
    const QVariantMap own = persistentDomain();
    for (auto it = own.cbegin(); it != own.cend(); ++it) values.insert(it.key(), it.value());
    return values;
}

QByteArray UserDefaults::dictionaryRepresentationXML() const {
    return PropertyList::xml(dictionaryRepresentation());
}

// Must be called with the mutex released, since observers may call back into the store.
void UserDefaults::postDidChange() {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(didChangeNotification), this);
}

}  // namespace Platform
