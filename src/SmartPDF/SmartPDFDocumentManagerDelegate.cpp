/*
 * Lets managers call a delegate that may be destroyed on another thread. Delegate and Refs share
 * one Handle, whose mutex guards the pointer and the list of calling threads. A Ref lists its
 * thread while it lives, and ending the delegate waits for the other threads' entries to go.
 */
#include "SmartPDF/SmartPDFDocumentManagerDelegate.h"

#include <algorithm>
#include <utility>

SmartPDFDocumentManagerDelegate::SmartPDFDocumentManagerDelegate()
    : m_handle(std::make_shared<Handle>()) {
    m_handle->delegate = this;
}

SmartPDFDocumentManagerDelegate::~SmartPDFDocumentManagerDelegate() {
    endManagerCalls();
}

void SmartPDFDocumentManagerDelegate::endManagerCalls() {
    std::unique_lock lock(m_handle->mutex);
    // Cleared before the wait, which releases the mutex: a Ref made meanwhile comes out empty.
    m_handle->delegate = nullptr;
    const std::thread::id self = std::this_thread::get_id();
    m_handle->callEnded.wait(lock, [&] {
        return std::all_of(m_handle->callers.begin(), m_handle->callers.end(),
                           [&](std::thread::id caller) { return caller == self; });
    });
}

SmartPDFDocumentManagerDelegate::Ref::Ref(std::shared_ptr<Handle> handle)
    : m_handle(std::move(handle)) {
    if (!m_handle) return;
    std::lock_guard lock(m_handle->mutex);
    m_delegate = m_handle->delegate;
    if (m_delegate) m_handle->callers.push_back(std::this_thread::get_id());
}

SmartPDFDocumentManagerDelegate::Ref::Ref(Ref&& other) noexcept
    : m_handle(std::move(other.m_handle)), m_delegate(std::exchange(other.m_delegate, nullptr)) {}

SmartPDFDocumentManagerDelegate::Ref::~Ref() {
    if (!m_delegate) return;
    {
        std::lock_guard lock(m_handle->mutex);
        auto& callers = m_handle->callers;
        // Removes a single entry, as nested calls list a thread twice. A Ref must therefore end on
        // the thread that made it.
        auto it = std::find(callers.begin(), callers.end(), std::this_thread::get_id());
        if (it != callers.end()) callers.erase(it);
    }
    m_handle->callEnded.notify_all();
}
