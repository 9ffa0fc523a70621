/*
 * Ends the process with SIGABRT after naming the failed check on stderr.
 */
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

namespace fuzz {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
