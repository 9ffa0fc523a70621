/*
 * Keeps a copy of an engine mode's values for display and sends each edit to both. Every setter
 * works in the same order: copy, engine mode, change signal, then the tab, which therefore finds
 * the new value already in the engine mode.
 */
#include "Preferences/Squeeze/SqueezeMode.h"

#include "Preferences/Squeeze/SqueezeTab.h"

// `mode` must not be null; it is dereferenced at once.
SqueezeMode::SqueezeMode(SmartPDFSqueezeModePtr mode, SqueezeTab* delegate)
    : delegate_(delegate), mode_(std::move(mode)) {
    const SmartPDFSqueezeMode::Values values = mode_->values();
    title_ = values.title;
    dpi_ = values.dpi;
    quality_ = values.quality;
}

void SqueezeMode::setTitle(const QString& title) {
    title_ = title;
    mode_->setTitle(title);
    emit titleChanged();
    tellDelegate();
}

void SqueezeMode::setDpi(int dpi) {
    dpi_ = dpi;
    mode_->setDpi(dpi);
    emit dpiChanged();
    tellDelegate();
}

void SqueezeMode::setQuality(int quality) {
    quality_ = quality;
    mode_->setQuality(quality);
    emit qualityChanged();
    tellDelegate();
}

void SqueezeMode::tellDelegate() {
    if (delegate_) delegate_->updateModes();
}
