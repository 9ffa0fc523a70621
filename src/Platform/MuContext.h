#pragma once

struct fz_context;

namespace Platform {

// MuPDF context of the calling thread: one base context with locks, cloned once per thread,
// so that pages render in parallel without a process-wide lock.
// Used only by the layer's own MuPDF source files.
fz_context* muContext();

}  // namespace Platform
