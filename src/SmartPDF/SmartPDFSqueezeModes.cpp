#include "SmartPDF/SmartPDFSqueezeModes.h"

#include "Platform/Localized.h"

#include <nlohmann/json.hpp>

#include <mutex>

SmartPDFSqueezeModeList defaultSqueezeModes() {
    using Colors = SmartPDFSqueezeColors;
    using Method = SmartPDFSqueezeMethod;
    return {
        SmartPDFSqueezeMode::create(72, 25, Colors::colors, Method::best, "strong",
                                    Platform::localizedString("Strong Compression")),
        SmartPDFSqueezeMode::create(144, 50, Colors::colors, Method::best, "medium",
                                    Platform::localizedString("Medium Compression")),
        SmartPDFSqueezeMode::create(300, 75, Colors::colors, Method::best, "low",
                                    Platform::localizedString("Low Compression")),
    };
}

namespace {

// The list lives behind one lock. Readers copy the vector of pointers under it, which is short
// and never blocks on a mode's own lock; `writers` keeps two in-place changes from losing one.
struct GlobalList {
    std::mutex lock;
    std::mutex writers;
    SmartPDFSqueezeModeList modes = defaultSqueezeModes();
};

GlobalList& globalList() {
    static GlobalList list;
    return list;
}

}  // namespace

SmartPDFSqueezeModeList squeezeModes() {
    GlobalList& list = globalList();
    std::lock_guard lock(list.lock);
    return list.modes;
}

void setSqueezeModes(SmartPDFSqueezeModeList modes) {
    GlobalList& list = globalList();
    std::lock_guard writer(list.writers);
    std::lock_guard lock(list.lock);
    list.modes.swap(modes);
    // The old list is released after the lock: dropping the last reference to a mode needs
    // no lock of ours.
}

void modifySqueezeModes(const std::function<void(SmartPDFSqueezeModeList&)>& change) {
    GlobalList& list = globalList();
    std::lock_guard writer(list.writers);
    SmartPDFSqueezeModeList modes = squeezeModes();
    change(modes);
    std::lock_guard lock(list.lock);
    list.modes.swap(modes);
}

SmartPDFSqueezeModePtr squeezeMode(const QString& id) {
    for (const SmartPDFSqueezeModePtr& mode : squeezeModes())
        if (mode && mode->id() == id) return mode;
    return nullptr;
}

QByteArray squeezeModesJsonData(const SmartPDFSqueezeModeList& modes) {
    nlohmann::json array = nlohmann::json::array();
    for (const SmartPDFSqueezeModePtr& mode : modes)
        if (mode) array.push_back(mode->toJson());
    // Titles come from QString and are valid UTF-8; replacing is only a guard so that writing
    // can never throw.
    return QByteArray::fromStdString(
        array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::optional<SmartPDFSqueezeModeList> squeezeModesFromJsonData(const QByteArray& data,
                                                                 QString* error) {
    auto fail = [&](const QString& why) -> std::optional<SmartPDFSqueezeModeList> {
        if (error) *error = why;
        return std::nullopt;
    };
    nlohmann::json json = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
    if (json.is_discarded()) return fail(QStringLiteral("the data is not valid JSON"));
    if (!json.is_array())
        return fail(QStringLiteral("expected an array, found %1")
                        .arg(QString::fromUtf8(json.type_name())));
    SmartPDFSqueezeModeList modes;
    modes.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        QString why;
        SmartPDFSqueezeModePtr mode = SmartPDFSqueezeMode::fromJson(json[i], &why);
        if (!mode) return fail(QStringLiteral("element %1: %2").arg(i).arg(why));
        modes.push_back(std::move(mode));
    }
    return modes;
}
