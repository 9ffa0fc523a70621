# The fuzzing build: every source compiled with libFuzzer's coverage instrumentation and
# AddressSanitizer + UBSan; the fuzz programs themselves link libFuzzer (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUILLO_FUZZ needs clang (libFuzzer)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

# qpdf 11.3's JSON.hh does not compile with clang in C++20: the defaulted virtual destructor of
# JSON::JSON_array is checked for constexpr while JSON is still incomplete. A copy whose
# destructor has an empty body instead (same layout, same vtable, the same destruction) is put
# before the system's headers.
set(_qpdf_json "${QPDF_INCLUDEDIR}/qpdf/JSON.hh")
if(NOT QPDF_INCLUDEDIR)
    set(_qpdf_json "/usr/include/qpdf/JSON.hh")
endif()
if(EXISTS "${_qpdf_json}")
    file(READ "${_qpdf_json}" _json)
    string(REPLACE "virtual ~JSON_array() = default;" "virtual ~JSON_array() {}" _patched "${_json}")
    if(NOT _patched STREQUAL _json)
        set(_shim "${CMAKE_BINARY_DIR}/qpdf-for-clang")
        file(WRITE "${_shim}/qpdf/JSON.hh" "${_patched}")
        include_directories(BEFORE SYSTEM "${_shim}")
    endif()
endif()
