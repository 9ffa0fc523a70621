#pragma once

#include <cstddef>
#include <functional>

namespace Platform {

// The engine's few threads for work that is split over pages: one pool for the process, of at
// most 8 threads (fewer on smaller machines), shared by every caller. Threads are started as
// work comes and are never waited for at exit.
class WorkerPool {
public:
    // Calls work(i) once for every i in [0, count), on the calling thread and on up to
    // `helpers` threads of the pool at once, and returns when every call has returned. The
    // calling thread takes part, so all the work is done also when the pool is busy or no
    // thread can be started; work(0) is always the calling thread's, begun before the
    // others are waited for. `work` must not throw.
    static void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work,
                            int helpers);

    // Runs the block later on a thread of the pool; it must not throw.
    static void run(std::function<void()> block);

    // The largest number of threads the pool runs at once.
    static int maxThreadCount();
};

}  // namespace Platform
