// The libFuzzer entry of one fuzz program; QUILLO_FUZZ_READ names what it does with an input.
#include <cstddef>
#include <cstdint>

#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QUILLO_FUZZ_READ(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
