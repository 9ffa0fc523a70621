#pragma once

#include <QString>
#include <QStringList>
#include <list>
#include <memory>
#include <mutex>
#include <set>

namespace tesseract {
class TessBaseAPI;
}

// Loaded Tesseract engines, each lent to one recognition at a time. Loading the language data
// takes a good part of a second, so an engine given back is kept for the next page while queues
// that recognise pages are held (VyrOCRWorkers), at most one per held worker; the engines used
// least recently go first.
class TesseractEnginePool {
public:
    struct Engine;

    // An engine lent to the caller; given back when the lease ends.
    class Lease {
    public:
        Lease() = default;
        Lease(TesseractEnginePool* pool, std::unique_ptr<Engine> engine);
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&& other) noexcept;
        ~Lease();

        explicit operator bool() const { return engine_ != nullptr; }
        tesseract::TessBaseAPI& api() const;

    private:
        TesseractEnginePool* pool_ = nullptr;
        std::unique_ptr<Engine> engine_;
    };

    static TesseractEnginePool& shared();

    // An engine with `languages` (installed codes) loaded from `datapath`: an idle one that has
    // them, or a new one. Empty when Tesseract cannot load them, which is logged once for each
    // folder and language set until they load again.
    Lease take(const QString& datapath, const QStringList& languages);
    // Frees the idle engines beyond `count`, the least recently used first.
    void keepAtMost(int count);

    // Engines loaded since the process started, and engines idle now.
    int loads() const;
    int idle() const;

private:
    TesseractEnginePool() = default;
    ~TesseractEnginePool() = default;
    void giveBack(std::unique_ptr<Engine> engine);

    mutable std::mutex mutex_;
    std::list<std::unique_ptr<Engine>> idle_;  // the most recently used first
    std::set<QString> failed_;                 // folder and languages that did not load
    int loads_ = 0;
};
