/*
 * Converts the extracted-text records to and from JSON. visitFields lists the fields of a record,
 * and Encoder and Decoder recurse through it, with one overload per kind of value and a Path
 * passed down for error texts. Failures below the public templates travel as exceptions;
 * smartFoundJsonData and smartFoundFromJsonData catch them, print one line and answer none, which
 * smartFoundJsonString turns into "{}". The template bodies live here, so other files depend on
 * the instantiations at the end.
 */
#include "SmartPDF/SmartFoundJson.h"

#include "SmartPDF/SmartFoundDocument.h"
#include "SmartPDF/SmartFoundExtraction.h"

#include <QStringDecoder>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <type_traits>

using nlohmann::json;

namespace {

// Where in the document a value stands, for error descriptions; built on the stack as the
// coders descend and rendered only when something fails.
struct Path {
    // Points into the caller's stack frame, so a Path must not be kept beyond the call it is
    // passed to.
    const Path* parent = nullptr;
    const char* key = nullptr;  // member name, or nullptr for a list element
    size_t index = 0;

    // Builds the text from the root down; the root has no parent and adds nothing. The chain root,
    // "pages", element 2, "size", "w" gives pages[2].size.w.
    std::string text() const {
        std::string head = parent ? parent->text() : std::string();
        if (!parent) return head;
        if (key) return head.empty() ? std::string(key) : head + "." + key;
        return head + "[" + std::to_string(index) + "]";
    }
    std::string where() const {
        std::string t = text();
        return t.empty() ? std::string("at the top level") : "at \"" + t + "\"";
    }
};

// Shares std::exception as a base with the JSON library's own errors, so one catch clause handles
// both.
struct CodingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The one list of every record's fields, in declaration order, for both directions.
template <class R, class F>
void visitFields(R& r, F&& f) {
    using T = std::remove_const_t<R>;
    // R is const when encoding and not when decoding; comparing the type without const lets one
    // chain serve both. A field added to a record must be added here too, or it is neither written
    // nor read.
    if constexpr (std::is_same_v<T, SmartFoundDocument>) {
        f("author", r.author);
        f("creator", r.creator);
        f("source", r.source);
        f("pages", r.pages);
    } else if constexpr (std::is_same_v<T, SmartFoundPage>) {
        f("size", r.size);
        f("items", r.items);
        f("fonts", r.fonts);
        f("dpi", r.dpi);
    } else if constexpr (std::is_same_v<T, SmartFoundItem>) {
        f("box", r.box);
        f("font", r.font);
        f("text", r.text);
        f("bl", r.bl);
        f("cf", r.cf);
    } else if constexpr (std::is_same_v<T, SmartFoundBox>) {
        f("x", r.x);
        f("y", r.y);
        f("w", r.w);
        f("h", r.h);
    } else if constexpr (std::is_same_v<T, SmartFoundSize>) {
        f("h", r.h);
        f("w", r.w);
    } else if constexpr (std::is_same_v<T, SmartFoundFont>) {
        f("name", r.name);
        f("size", r.size);
        f("bold", r.bold);
        f("caps", r.caps);
        f("italic", r.italic);
        f("mono", r.mono);
        f("serif", r.serif);
        f("underline", r.underline);
    } else if constexpr (std::is_same_v<T, SmartFoundExtraction>) {
        f("features", r.features);
        f("text", r.text);
    } else if constexpr (std::is_same_v<T, SmartFoundFeature>) {
        f("box", r.box);
        f("score", r.score);
        f("string", r.string);
        f("type", r.type);
    } else {
        // The condition depends on T, so it fires only when an unlisted type is instantiated.
        static_assert(!sizeof(T), "not an extracted-text record");
    }
}

// Separates vectors from records, since both are class types and the generic overloads below must
// take records only.
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

struct Encoder {
    static json encode(double value, const Path& path) {
        // The JSON library would write NaN or infinity as null, which the decoder would read back
        // as an absent field, so encoding fails instead.
        if (!std::isfinite(value))
            throw CodingError("invalidValue " + path.where() + ": the number " +
                              std::to_string(value) + " cannot be written in JSON");
        return value;
    }
    static json encode(bool value, const Path&) { return value; }
    // QString is a class type too and would also fit the record template; this overload wins
    // because a non-template is preferred on an equal match.
    static json encode(const QString& value, const Path&) { return value.toStdString(); }

    template <class T>
    static json encode(const std::vector<T>& list, const Path& path) {
        json array = json::array();
        // The null key marks a list element, so that an error names its index.
        for (size_t i = 0; i < list.size(); ++i) array.push_back(encode(list[i], {&path, nullptr, i}));
        return array;
    }

    template <class R>
        requires std::is_class_v<R> && (!IsList<R>::value)
    static json encode(const R& record, const Path& path) {
        json object = json::object();
        // Absent fields are left out, not written as null, so an empty record becomes {}. A
        // present but empty list is still written as [], which keeps it distinct from an absent
        // one.
        visitFields(record, [&](const char* key, const auto& field) {
            if (field) object[key] = encode(*field, {&path, key, 0});
        });
        return object;
    }
};

[[noreturn]] void typeMismatch(const Path& path, const char* expected, const json& found) {
    throw CodingError("typeMismatch " + path.where() + ": expected " + expected + ", found " +
                      (found.is_null() ? std::string("null") : std::string(found.type_name())));
}

struct Decoder {
    static void decode(const json& value, double& out, const Path& path) {
        // Integers are accepted as well, so 3 reads as 3.0; a number in quotes is a mismatch.
        if (!value.is_number()) typeMismatch(path, "a number", value);
        out = value.get<double>();
        // A literal beyond the range of a double, such as 1e400, does not fit.
        if (!std::isfinite(out))
            throw CodingError("dataCorrupted " + path.where() +
                              ": the number does not fit a double");
    }
    static void decode(const json& value, bool& out, const Path& path) {
        if (!value.is_boolean()) typeMismatch(path, "true or false", value);
        out = value.get<bool>();
    }
    static void decode(const json& value, QString& out, const Path& path) {
        if (!value.is_string()) typeMismatch(path, "a string", value);
        out = QString::fromStdString(value.get_ref<const std::string&>());
    }

    template <class T>
    static void decode(const json& value, std::vector<T>& out, const Path& path) {
        if (!value.is_array()) typeMismatch(path, "an array", value);
        out.clear();
        out.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            T element;
            // A null element is an error, unlike a null member: {"pages": [null]} fails at
            // "pages[0]", while {"pages": null} leaves the pages absent.
            decode(value[i], element, {&path, nullptr, i});
            out.push_back(std::move(element));
        }
    }

    // QString has to be excluded here by name, as it would otherwise pass for a record.
    template <class R>
        requires std::is_class_v<R> && (!IsList<R>::value) && (!std::is_same_v<R, QString>)
    static void decode(const json& value, R& out, const Path& path) {
        if (!value.is_object()) typeMismatch(path, "an object", value);
        visitFields(out, [&](const char* key, auto& field) {
            // Walks the record's fields, not the input's keys, so unknown members are ignored. A
            // missing member and an explicit null both leave the field absent.
            auto it = value.find(key);
            if (it == value.end() || it->is_null()) {
                field.reset();
                return;
            }
            // The type inside the optional. It is filled separately, so the field is assigned only
            // once its value has decoded completely.
            typename std::remove_reference_t<decltype(field)>::value_type decoded{};
            decode(*it, decoded, {&path, key, 0});
            field = std::move(decoded);
        });
    }
};

// One whole line, so that lines of several threads do not mix. The parser's description may
// quote the offending input, which is made valid UTF-8 first.
void printThrownError(const char* what) {
    std::string description = QString::fromUtf8(what).toStdString();
    // Parser messages may span lines; line breaks become spaces to keep one error on one line.
    for (char& c : description)
        if (c == '\n' || c == '\r') c = ' ';
    std::string line = "Thrown error: " + description + "\n";
    std::fputs(line.c_str(), stdout);
    // Flushed at once, because stdout may be buffered when it is not a terminal.
    std::fflush(stdout);
}

}  // namespace

template <class Record>
std::optional<QByteArray> smartFoundJsonData(const Record& record, bool pretty) {
    try {
        // Encoding and dumping both sit inside the try, as either can throw.
        json encoded = Encoder::encode(record, Path{});
        // Objects keep their keys sorted, which gives the sorted order of the pretty form.
        std::string text = encoded.dump(pretty ? 2 : -1);
        return QByteArray::fromStdString(text);
    } catch (const std::exception& e) {
        printThrownError(e.what());
        return std::nullopt;
    }
}

template <class Record>
std::optional<Record> smartFoundFromJsonData(const QByteArray& data) {
    try {
        // Empty input is a parse error, not an empty record; {} is the input that gives a record
        // with all fields absent.
        json parsed = json::parse(data.begin(), data.end());
        Record record;
        // An exception here discards the local record, so a partly decoded one never reaches the
        // caller.
        Decoder::decode(parsed, record, Path{});
        return record;
    } catch (const std::exception& e) {
        printThrownError(e.what());
        return std::nullopt;
    }
}

template <class Record>
QString smartFoundJsonString(const Record& record, bool pretty) {
    std::optional<QByteArray> data = smartFoundJsonData(record, pretty);
    // The reason has already been printed by smartFoundJsonData, so nothing is reported here.
    if (!data) return QStringLiteral("{}");
    // Stateless makes a sequence cut off at the end count as an error, not as input to be
    // continued by a later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a deferred conversion that the assignment to QString carries out, so
    // hasError() must be asked after this line.
    QString text = decoder.decode(*data);
    if (decoder.hasError()) return QStringLiteral("{}");
    return text;
}

// Instantiates the public templates for one record type. A new record needs a branch in
// visitFields and a line below; without the latter, its users in other files fail to link.
#define QUILLO_SMARTFOUND_JSON(Record)                                                  \
    template std::optional<QByteArray> smartFoundJsonData<Record>(const Record&, bool); \
    template std::optional<Record> smartFoundFromJsonData<Record>(const QByteArray&);   \
    template QString smartFoundJsonString<Record>(const Record&, bool);

QUILLO_SMARTFOUND_JSON(SmartFoundDocument)
QUILLO_SMARTFOUND_JSON(SmartFoundPage)
QUILLO_SMARTFOUND_JSON(SmartFoundItem)
QUILLO_SMARTFOUND_JSON(SmartFoundBox)
QUILLO_SMARTFOUND_JSON(SmartFoundSize)
QUILLO_SMARTFOUND_JSON(SmartFoundFont)
QUILLO_SMARTFOUND_JSON(SmartFoundExtraction)
QUILLO_SMARTFOUND_JSON(SmartFoundFeature)
