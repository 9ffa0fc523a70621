#include "Platform/MuContext.h"

#include <mupdf/fitz.h>

#include <cstdio>
#include <mutex>

namespace Platform {
namespace {

std::mutex g_locks[FZ_LOCK_MAX];

void lockMu(void*, int lock) { g_locks[lock].lock(); }
void unlockMu(void*, int lock) { g_locks[lock].unlock(); }

fz_context* newBaseContext() {
    static fz_locks_context locks{nullptr, lockMu, unlockMu};
    fz_context* ctx = fz_new_context(nullptr, &locks, 256 << 20);
    if (!ctx) {
        std::fprintf(stderr, "MuPDF: cannot create a context\n");
        return nullptr;
    }
    fz_try(ctx) { fz_register_document_handlers(ctx); }
    fz_catch(ctx) { std::fprintf(stderr, "MuPDF: %s\n", fz_caught_message(ctx)); }
    // Warnings of damaged files go to standard output, one line each, as the engine's do.
    fz_set_warning_callback(
        ctx, [](void*, const char* message) { std::printf("MuPDF warning: %s\n", message); },
        nullptr);
    fz_set_error_callback(
        ctx, [](void*, const char* message) { std::printf("MuPDF error: %s\n", message); },
        nullptr);
    return ctx;
}

// The base context lives as long as the process: per-thread clones refer to its store.
fz_context* baseContext() {
    static fz_context* base = newBaseContext();
    return base;
}

struct ThreadContext {
    fz_context* ctx = nullptr;
    ~ThreadContext() {
        if (ctx) fz_drop_context(ctx);
    }
};

}  // namespace

fz_context* muContext() {
    thread_local ThreadContext local;
    if (!local.ctx) {
        fz_context* base = baseContext();
        if (base) local.ctx = fz_clone_context(base);
    }
    return local.ctx;
}

}  // namespace Platform
