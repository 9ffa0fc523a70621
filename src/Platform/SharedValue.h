#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace Platform {

// An optional value that copies share and nobody changes in place: copying costs a pointer,
// and a change puts a new value in the place of the old one, so a holder's copy never changes
// under it. Read like std::optional.
template <class T>
class SharedValue {
public:
    SharedValue() = default;
    SharedValue(std::nullopt_t) {}
    SharedValue(T value) : m_value(std::make_shared<const T>(std::move(value))) {}
    SharedValue(const std::optional<T>& value) {
        if (value) m_value = std::make_shared<const T>(*value);
    }
    SharedValue(std::optional<T>&& value) {
        if (value) m_value = std::make_shared<const T>(std::move(*value));
    }

    bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return m_value.get(); }
    void reset() { m_value.reset(); }

    // A copy of the value of one's own.
    std::optional<T> optional() const {
        return m_value ? std::optional<T>(*m_value) : std::nullopt;
    }
    // Both hold the one same value, or both none.
    bool sharesWith(const SharedValue& other) const { return m_value == other.m_value; }

private:
    std::shared_ptr<const T> m_value;
};

}  // namespace Platform
