#pragma once

#include <QHash>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class SmartPDFPage;

// Whether each page of a loaded document has text of its own, read after the loading has
// returned, on the engine's pool: reading every page's text is what makes opening a long
// document slow. Until a page's answer is there, asking for it reads that page's text on the
// asking thread.
class LoadedTextFacts : public std::enable_shared_from_this<LoadedTextFacts> {
public:
    using PagePtr = std::shared_ptr<SmartPDFPage>;
    // Answers by page, for the pages whose answer is known.
    using Answers = QHash<const SmartPDFPage*, bool>;

    explicit LoadedTextFacts(std::vector<PagePtr> pages);

    // Starts reading. Once every page is read, `whenRead` gets the answers in a block on the
    // main queue, unless stop() came first.
    void start(std::function<void(const Answers&)> whenRead);
    // Stops reading after the pages being read now, waits for that and for a `whenRead` that
    // runs, and lets none run later.
    void stop();

    // The answer for one of these pages, read here when not known yet; none for other pages.
    std::optional<bool> hasText(const SmartPDFPage* page);
    // The answer when it is known, without reading.
    std::optional<bool> knownHasText(const SmartPDFPage* page) const;

private:
    void read();
    bool readPage(std::size_t index);

    const std::vector<PagePtr> m_pages;
    QHash<const SmartPDFPage*, std::size_t> m_index;

    mutable std::mutex m_mutex;  // the answers
    std::vector<signed char> m_answers;  // -1: not read yet
    std::condition_variable m_readingEnded;
    bool m_reading = false;

    std::mutex m_ownerMutex;  // held while `whenRead` runs and while stopping
    std::function<void(const Answers&)> m_whenRead;
    std::atomic<bool> m_stopped{false};
};
