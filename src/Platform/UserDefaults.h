#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

class QSettings;

namespace Platform {

// The application's settings store: one flat set of keys in an INI file of the XDG config
// directory (~/.config/Quillo/Quillo.conf), plus a registration domain of defaults that lives in
// memory only. Reads answer the user's value when there is one, else the registered value.
//
// Values keep their type across restarts (bool, integer, real, text, data): the INI file alone
// would give every scalar back as text, so scalars are written with a small type tag.
//
// Every change, whoever makes it, posts didChangeNotification through the notification centre
// with the store as object; observers get it on the main thread (at once when the write was
// made there). All operations are safe from any thread.
class UserDefaults {
public:
    static constexpr const char* didChangeNotification = "UserDefaultsDidChangeNotification";

    // The application's store, which lives until the process has ended. Its file follows
    // $XDG_CONFIG_HOME, so a process that points that variable elsewhere (the tests do) never
    // touches the user's own settings.
    static UserDefaults& standard();
    static QString standardFilePath();

    // A store over the given INI file (tests, tools).
    explicit UserDefaults(const QString& filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    QString filePath() const;

    // Registration domain: merged into what is registered already, never written to the file.
    void registerDefaults(const QVariantMap& defaults);
    QVariantMap registeredDefaults() const;

    // The value under key, user's over registered; none when neither has one.
    std::optional<QVariant> object(const QString& key) const;
    bool contains(const QString& key) const { return object(key).has_value(); }

    // Typed reads: none when the key is absent or holds a value of an unrelated type.
    // Bools read numbers (non-zero) and the texts "YES"/"true"/"NO"/"false" or a number;
    // integers read bools, reals (truncated) and numeric texts; texts read numbers and bools.
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const;
    std::optional<double> doubleValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;

    // The same with the platform's fallbacks (NO, 0, 0.0, empty) for absent keys.
    bool boolForKey(const QString& key) const { return boolValue(key).value_or(false); }
    qint64 integerForKey(const QString& key) const { return integerValue(key).value_or(0); }
    double doubleForKey(const QString& key) const { return doubleValue(key).value_or(0.0); }
    QString stringForKey(const QString& key) const { return stringValue(key).value_or(QString()); }
    QByteArray dataForKey(const QString& key) const { return dataValue(key).value_or(QByteArray()); }

    // Writes to the user's domain. An invalid QVariant removes the key. Maps are written in
    // Qt's binary form and keep their types; lists come back from the file as lists of texts.
    void setObject(const QVariant& value, const QString& key);
    void setBool(bool value, const QString& key) { setObject(QVariant(value), key); }
    void setInteger(qint64 value, const QString& key) { setObject(QVariant(value), key); }
    void setDouble(double value, const QString& key) { setObject(QVariant(value), key); }
    void setString(const QString& value, const QString& key) { setObject(QVariant(value), key); }
    void setData(const QByteArray& value, const QString& key) { setObject(QVariant(value), key); }
    void removeObject(const QString& key);

    // Writes pending changes and picks up changes made to the file by others; false when the
    // file could not be written or read.
    bool synchronize();

    // The user's own values only.
    QVariantMap persistentDomain() const;
    // Everything a reader can see: registered values with the user's values over them.
    QVariantMap dictionaryRepresentation() const;
    // dictionaryRepresentation() as an XML property list (for support requests).
    QByteArray dictionaryRepresentationXML() const;

private:
    void postDidChange();

    mutable QMutex mutex_;
    std::unique_ptr<QSettings> settings_;
    QVariantMap registered_;
};

}  // namespace Platform
