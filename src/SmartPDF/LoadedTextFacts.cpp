/*
 * Works out on pool threads which pages have text, while other threads may ask for single pages.
 * Both routes go through readPage(), which fills the page's slot in m_answers. m_mutex guards the
 * answers and the reading flag, m_ownerMutex the callback. start() leads to read(), which posts
 * the callback to the main queue; stop() ends both.
 */
#include "SmartPDF/LoadedTextFacts.h"

#include "Platform/MainQueue.h"
#include "Platform/WorkerPool.h"
#include "SmartPDF/SmartPDFPage.h"
#include "SmartPDF/SmartPDFPageMeta.h"

#include <algorithm>

LoadedTextFacts::LoadedTextFacts(std::vector<PagePtr> pages)
    : m_pages(std::move(pages)), m_answers(m_pages.size(), -1) {
    // Null pages keep their slot but get no index entry, so they never appear in the answers.
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]) m_index.insert(m_pages[i].get(), i);
}

void LoadedTextFacts::start(std::function<void(const Answers&)> whenRead) {
    {
        std::lock_guard lock(m_ownerMutex);
        m_whenRead = std::move(whenRead);
    }
    // The block holds a reference that keeps the object alive, so the object must already be owned
    // by a shared_ptr.
    Platform::WorkerPool::run([self = shared_from_this()] { self->read(); });
}

void LoadedTextFacts::read() {
    {
        // Marked here, not when queued: a block that never gets a thread holds up no stop().
        std::lock_guard lock(m_mutex);
        if (m_stopped) return;
        m_reading = true;
    }
    // Half the pool's threads besides this one: a document opened while others are worked on
    // leaves them room.
    const int helpers = std::max(0, Platform::WorkerPool::maxThreadCount() / 2 - 1);
    Platform::WorkerPool::parallelFor(
        m_pages.size(), [this](std::size_t i) { if (!m_stopped) readPage(i); }, helpers);
    {
        std::lock_guard lock(m_mutex);
        m_reading = false;
    }
    m_readingEnded.notify_all();
    if (m_stopped) return;

    Platform::MainQueue::async([self = shared_from_this()] {
        std::lock_guard owner(self->m_ownerMutex);
        if (self->m_stopped || !self->m_whenRead) return;
        Answers answers;
        {
            std::lock_guard lock(self->m_mutex);
            for (std::size_t i = 0; i < self->m_pages.size(); ++i)
                if (self->m_pages[i] && self->m_answers[i] >= 0)
                    answers.insert(self->m_pages[i].get(), self->m_answers[i] == 1);
        }
        // m_mutex is released by now, so the callback may call hasText(); m_ownerMutex is still
        // held, so it must not call stop().
        self->m_whenRead(answers);
    });
}

bool LoadedTextFacts::readPage(std::size_t index) {
    {
        std::lock_guard lock(m_mutex);
        if (m_answers[index] >= 0) return m_answers[index] == 1;
    }
    // Read without the lock: pages are read side by side, and the text stays with the page.
    const bool answer = m_pages[index] && SmartPDFPageMeta::hasVisibleText(m_pages[index]->string());
    std::lock_guard lock(m_mutex);
    m_answers[index] = answer ? 1 : 0;
    return answer;
}

void LoadedTextFacts::stop() {
    {
        std::lock_guard lock(m_mutex);
        // Set under m_mutex: read() either sees it and returns, or has already set m_reading and
        // is waited for below.
        m_stopped = true;
    }
    {
        std::unique_lock lock(m_mutex);
        m_readingEnded.wait(lock, [this] { return !m_reading; });
    }
    // Waits out a callback that is running; one still queued finds m_stopped set.
    std::lock_guard owner(m_ownerMutex);
    m_whenRead = nullptr;
}

std::optional<bool> LoadedTextFacts::hasText(const SmartPDFPage* page) {
    // m_index is filled in the constructor and only read afterwards, so it needs no lock.
    const auto it = m_index.constFind(page);
    if (it == m_index.cend()) return std::nullopt;
    return readPage(*it);
}

std::optional<bool> LoadedTextFacts::knownHasText(const SmartPDFPage* page) const {
    const auto it = m_index.constFind(page);
    if (it == m_index.cend()) return std::nullopt;
    std::lock_guard lock(m_mutex);
    const signed char answer = m_answers[*it];
    if (answer < 0) return std::nullopt;
    return answer == 1;
}
