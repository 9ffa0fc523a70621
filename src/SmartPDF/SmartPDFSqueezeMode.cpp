/*
 * Keeps a mode's editable fields in one struct behind one mutex, and converts a mode to and from
 * JSON. Single accessors, values() and edit() each take the lock once, while the id is constant
 * and read without it. Writing JSON works on a snapshot; reading checks each member through the
 * required... helpers, which throw, and fromJson() turns the exception into a null result with a
 * message. Equality and hashing use the id alone, so edits to other fields do not affect them.
 */
#include "SmartPDF/SmartPDFSqueezeMode.h"

#include <QHash>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

// m_values is filled by position in the order the struct declares its fields, title first.
// Reordering the struct needs the same change here: dpi and quality are both int, so a swap would
// still compile.
SmartPDFSqueezeMode::SmartPDFSqueezeMode(int dpi, int quality, SmartPDFSqueezeColors colors,
                                         SmartPDFSqueezeMethod method, QString id, QString title)
    : m_id(std::move(id)), m_values{std::move(title), dpi, quality, colors, method} {}

std::shared_ptr<SmartPDFSqueezeMode> SmartPDFSqueezeMode::create(
    int dpi, int quality, SmartPDFSqueezeColors colors, SmartPDFSqueezeMethod method, QString id,
    QString title) {
    return std::make_shared<SmartPDFSqueezeMode>(dpi, quality, colors, method, std::move(id),
                                                 std::move(title));
}

// Returns a copy made while the lock is held. Two accessor calls in a row take the lock twice, and
// an edit may fall between them: dpi() could give 72 from before it and quality() 50 from after.
// Use values() where fields must belong together.
QString SmartPDFSqueezeMode::title() const {
    std::lock_guard lock(m_lock);
    return m_values.title;
}

void SmartPDFSqueezeMode::setTitle(const QString& title) {
    std::lock_guard lock(m_lock);
    m_values.title = title;
}

int SmartPDFSqueezeMode::dpi() const {
    std::lock_guard lock(m_lock);
    return m_values.dpi;
}

void SmartPDFSqueezeMode::setDpi(int dpi) {
    std::lock_guard lock(m_lock);
    m_values.dpi = dpi;
}

int SmartPDFSqueezeMode::quality() const {
    std::lock_guard lock(m_lock);
    return m_values.quality;
}

void SmartPDFSqueezeMode::setQuality(int quality) {
    std::lock_guard lock(m_lock);
    m_values.quality = quality;
}

SmartPDFSqueezeColors SmartPDFSqueezeMode::colors() const {
    std::lock_guard lock(m_lock);
    return m_values.colors;
}

void SmartPDFSqueezeMode::setColors(SmartPDFSqueezeColors colors) {
    std::lock_guard lock(m_lock);
    m_values.colors = colors;
}

SmartPDFSqueezeMethod SmartPDFSqueezeMode::method() const {
    std::lock_guard lock(m_lock);
    return m_values.method;
}

void SmartPDFSqueezeMode::setMethod(SmartPDFSqueezeMethod method) {
    std::lock_guard lock(m_lock);
    m_values.method = method;
}

SmartPDFSqueezeMode::Values SmartPDFSqueezeMode::values() const {
    std::lock_guard lock(m_lock);
    return m_values;
}

// The mutex is not recursive, so a `change` that called title() or setDpi() on this mode would
// lock it a second time on the same thread.
void SmartPDFSqueezeMode::edit(const std::function<void(Values&)>& change) {
    std::lock_guard lock(m_lock);
    change(m_values);
}

nlohmann::json SmartPDFSqueezeMode::toJson() const {
    // One snapshot, so that the object never mixes fields from before and after a concurrent edit.
    Values v = values();
    nlohmann::json json = nlohmann::json::object();
    json["id"] = m_id.toStdString();
    json["title"] = v.title.toStdString();
    json["dpi"] = v.dpi;
    json["quality"] = v.quality;
    json["colors"] = rawValue(v.colors).toStdString();
    json["method"] = rawValue(v.method).toStdString();
    return json;
}

namespace {

// The reference points into `object` and is valid only while that member exists. A key that is
// present with the value null passes here and fails the caller's type check.
const nlohmann::json& requiredMember(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(std::string("missing key \"") + key + "\"");
    return *it;
}

QString requiredText(const nlohmann::json& object, const char* key) {
    const nlohmann::json& value = requiredMember(object, key);
    if (!value.is_string())
        throw std::runtime_error(std::string("\"") + key + "\": expected a string, found " +
                                 value.type_name());
    return QString::fromStdString(value.get_ref<const std::string&>());
}

// Whole numbers only: 144 and 144.0 are accepted, 144.5, "144" and out-of-range values not.
int requiredInteger(const nlohmann::json& object, const char* key) {
    const nlohmann::json& value = requiredMember(object, key);
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(std::string("\"") + key + "\": " + why);
    };
    // is_number_integer() is also true for unsigned numbers, hence the second test. The parser
    // stores 144 as unsigned and -5 as signed, so parsed negatives come here and other parsed
    // whole numbers take the next branch.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            fail("number does not fit an integer");
        return int(n);
    }
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        // Compared as 64-bit unsigned before narrowing: 2147483647 passes, 2147483648 fails.
        if (n > std::uint64_t(std::numeric_limits<int>::max()))
            fail("number does not fit an integer");
        return int(n);
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) fail("expected a whole number");
        // Both int limits are exact as doubles, so the comparison is exact. It has to come before
        // the cast, because converting a double outside the range of int is undefined.
        if (d < double(std::numeric_limits<int>::min()) ||
            d > double(std::numeric_limits<int>::max()))
            fail("number does not fit an integer");
        return int(d);
    }
    fail(std::string("expected a number, found ") + value.type_name());
    // Not reached, since fail() always throws; the compiler cannot tell that from the lambda.
    return 0;
}

}  // namespace

std::shared_ptr<SmartPDFSqueezeMode> SmartPDFSqueezeMode::fromJson(const nlohmann::json& json,
                                                                   QString* error) {
    try {
        // Checked first, so that the helpers can look up keys. The members are then read in a
        // fixed order and the first one that does not fit decides the message; `error` is left
        // untouched on success.
        if (!json.is_object())
            throw std::runtime_error(std::string("expected an object, found ") +
                                     json.type_name());
        QString id = requiredText(json, "id");
        QString title = requiredText(json, "title");
        int dpi = requiredInteger(json, "dpi");
        int quality = requiredInteger(json, "quality");
        QString colorsRaw = requiredText(json, "colors");
        auto colors = squeezeColorsFromRawValue(colorsRaw);
        if (!colors)
            throw std::runtime_error("\"colors\": unknown value \"" + colorsRaw.toStdString() +
                                     "\"");
        QString methodRaw = requiredText(json, "method");
        auto method = squeezeMethodFromRawValue(methodRaw);
        if (!method)
            throw std::runtime_error("\"method\": unknown value \"" + methodRaw.toStdString() +
                                     "\"");
        return create(dpi, quality, *colors, *method, std::move(id), std::move(title));
    } catch (const std::exception& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return nullptr;
    }
}

bool operator==(const SmartPDFSqueezeMode& a, const SmartPDFSqueezeMode& b) {
    return a.id() == b.id();
}

bool operator==(const SmartPDFSqueezeModePtr& a, const SmartPDFSqueezeModePtr& b) {
    // Settles the empty cases before the dereference below.
    if (!a || !b) return !a && !b;
    return *a == *b;
}

size_t SmartPDFSqueezeModeHash::operator()(const SmartPDFSqueezeModePtr& mode) const {
    // Empty pointers compare equal, so they share the hash 0. The id cannot change, so a mode
    // stays findable in a container while its title or dpi is edited.
    return mode ? size_t(qHash(mode->id())) : 0;
}
