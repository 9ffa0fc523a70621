#include "MainController/Task.h"

#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"

using Platform::UserDefaults;
namespace Key = Platform::SettingsKey;

Task::Task() = default;
Task::~Task() = default;

Task::DelegateRef::DelegateRef(std::shared_ptr<DelegateLink> link) : m_link(std::move(link)) {
    if (!m_link) return;
    m_lock = std::unique_lock(m_link->mutex);
    m_controller = m_link->controller;
    if (!m_controller) m_lock.unlock();
}

Task::DelegateRef Task::delegate() const {
    return DelegateRef(delegate_.lock());
}

void Task::setDelegate(const std::shared_ptr<DelegateLink>& link) { delegate_ = link; }

// The registered defaults are YES and NO; the fallbacks match them for a store without them.
bool Task::shouldPerformBest() {
    return UserDefaults::standard().boolValue(Key::VisionBest).value_or(true);
}

bool Task::shouldPerformLanguageCorrection() {
    return UserDefaults::standard().boolValue(Key::VisionLangCorrection).value_or(false);
}

std::optional<QString> Task::language() {
    return UserDefaults::standard().stringValue(Key::VisionLanguage);
}

bool Task::isCancelledOCR() { return isCancelled(); }

void Task::progressOCR(const VyrOCRProgressInfo& info) {
    setProgress(info.progress / 100.0);
    auto link = delegate_.lock();
    if (!link) return;
    // Held while the controller computes, so that it cannot go away meanwhile.
    std::lock_guard lock(link->mutex);
    if (link->controller && link->progressChanged) link->progressChanged();
}
