#pragma once

#include <functional>

// The worker threads of the queues that recognise pages, counted for the whole process.
//
// A queue holds a VyrOCRWorkers for its life. While any is held, the engines its recognitions
// loaded are kept for the next pages (at most one per worker), so that a batch after a pause
// does not load the language data again; when the last one goes, the engines go too. The cores
// of workers that have no page to recognise are lent to the recognitions running, which then
// read their page with more engines side by side (TesseractLanes).
class VyrOCRWorkers {
public:
    explicit VyrOCRWorkers(int workers);
    ~VyrOCRWorkers();
    VyrOCRWorkers(const VyrOCRWorkers&) = delete;
    VyrOCRWorkers& operator=(const VyrOCRWorkers&) = delete;

    // One page in recognition, from taking its image to storing its text: a busy worker. Nested
    // on one thread (the page, then its image's recognition), it counts once.
    class Page {
    public:
        Page();
        ~Page();
        Page(const Page&) = delete;
        Page& operator=(const Page&) = delete;
    };

    // The workers of the queues held now (0 when none is).
    static int count();
    // Up to `cores` more cores for one recognition, as many as are idle: held workers, at most
    // one per processor, that neither have a page nor are lent already, each page in
    // recognition getting no more than its share of them, and no more than the processors free
    // of other work.
    static int lend(int cores);
    static void giveBack(int cores);
    // Where the machine's load comes from (tests); null: the system's one-minute load average.
    static void setLoadReader(std::function<double()> reader);

private:
    int workers_;
};
