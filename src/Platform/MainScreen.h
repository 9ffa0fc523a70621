#pragma once

#include <functional>

namespace Platform {

// The primary screen's device pixel ratio. Screens belong to the main thread, so the ratio is
// read there, once: by the first document manager made on the main thread, or by the first
// scale() asked there. Other threads get the value read, 1 until it is read.
class MainScreen {
public:
    static double scale();
    // Reads the ratio when called on the main thread and it was not read yet.
    static void read();
    // Where the ratio comes from (the primary screen without one); it is read again by the
    // next read() on the main thread.
    static void setScaleReader(std::function<double()> reader);
};

}  // namespace Platform
