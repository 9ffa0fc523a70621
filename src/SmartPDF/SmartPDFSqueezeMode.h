#pragma once

#include "SmartPDF/SmartPDFSqueezeColors.h"
#include "SmartPDF/SmartPDFSqueezeMethod.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <mutex>

// A compression mode: the resolution page images are brought down to and the JPEG quality
// to try. Shared by reference (std::shared_ptr) between the global list, the preferences and
// the page records, so an edit is seen by every holder. Modes are equal exactly when their
// ids are equal.
//
// Thread safety: the list is edited on the main thread while page builders on worker threads
// read `dpi` and `quality`; every field access takes the mode's lock, so a reader never sees
// a torn value. `values()` reads all fields at once.
class SmartPDFSqueezeMode {
public:
    // The editable fields, read or changed together.
    struct Values {
        QString title;
        int dpi = 0;
        int quality = 0;  // JPEG quality in percent; the encoder gets quality / 100
        SmartPDFSqueezeColors colors = SmartPDFSqueezeColors::colors;
        SmartPDFSqueezeMethod method = SmartPDFSqueezeMethod::best;
    };

    // Note the argument order, which differs from the field order.
    SmartPDFSqueezeMode(int dpi, int quality, SmartPDFSqueezeColors colors,
                        SmartPDFSqueezeMethod method, QString id, QString title);
    static std::shared_ptr<SmartPDFSqueezeMode> create(int dpi, int quality,
                                                       SmartPDFSqueezeColors colors,
                                                       SmartPDFSqueezeMethod method,
                                                       QString id, QString title);

    SmartPDFSqueezeMode(const SmartPDFSqueezeMode&) = delete;
    SmartPDFSqueezeMode& operator=(const SmartPDFSqueezeMode&) = delete;

    // Constant for the mode's life; needs no lock.
    const QString& id() const { return m_id; }

    QString title() const;
    void setTitle(const QString& title);
    int dpi() const;
    void setDpi(int dpi);
    int quality() const;
    void setQuality(int quality);
    SmartPDFSqueezeColors colors() const;
    void setColors(SmartPDFSqueezeColors colors);
    SmartPDFSqueezeMethod method() const;
    void setMethod(SmartPDFSqueezeMethod method);

    // All fields as one consistent snapshot.
    Values values() const;
    // Changes fields in place as one step; readers see all of the change or none of it.
    // `change` runs under the mode's lock and must not call this mode's accessors.
    void edit(const std::function<void(Values&)>& change);

    // The JSON object with the keys "id", "title", "dpi", "quality", "colors", "method".
    nlohmann::json toJson() const;
    // Every one of the six keys is required with its JSON type (whole numbers for "dpi" and
    // "quality", a raw value for "colors" and "method"); other keys are ignored. Nothing when
    // the object does not fit, with the reason in `error` when given.
    static std::shared_ptr<SmartPDFSqueezeMode> fromJson(const nlohmann::json& json,
                                                         QString* error = nullptr);

private:
    const QString m_id;
    mutable std::mutex m_lock;
    Values m_values;
};

using SmartPDFSqueezeModePtr = std::shared_ptr<SmartPDFSqueezeMode>;

// Equality by id. The shared-pointer form is found by argument-dependent lookup and takes
// precedence over the standard pointer comparison, so `a == b`, std::find and friends compare
// ids; two empty pointers are equal, an empty and a present one are not.
bool operator==(const SmartPDFSqueezeMode& a, const SmartPDFSqueezeMode& b);
bool operator==(const SmartPDFSqueezeModePtr& a, const SmartPDFSqueezeModePtr& b);

// Hashes by id, consistent with the equality above (for unordered containers of modes).
struct SmartPDFSqueezeModeHash {
    size_t operator()(const SmartPDFSqueezeModePtr& mode) const;
};
