# Every external library the build uses, found once here.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport DBus Network LinguistTools
    WebEngineCore WebEngineWidgets)

pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(TESSERACT REQUIRED IMPORTED_TARGET tesseract lept)
pkg_check_modules(GMIME REQUIRED IMPORTED_TARGET gmime-3.0)
pkg_check_modules(ESPEAK REQUIRED IMPORTED_TARGET espeak-ng)
# The sound output espeak-ng plays with; it ships no .pc file.
find_path(PCAUDIO_INCLUDE_DIR pcaudiolib/audio.h REQUIRED)
find_library(PCAUDIO_LIB pcaudio REQUIRED)
pkg_check_modules(LIBDW REQUIRED IMPORTED_TARGET libdw)
pkg_check_modules(SANE REQUIRED IMPORTED_TARGET sane-backends)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)

# MuPDF ships as static archives only, and its .pc file leaves out harfbuzz; it is linked once,
# into the engine's shared library.
find_path(MUPDF_INCLUDE_DIR mupdf/fitz.h REQUIRED)
find_library(MUPDF_LIB NAMES libmupdf.a mupdf REQUIRED)
find_library(MUPDF_THIRD_LIB NAMES libmupdf-third.a mupdf-third REQUIRED)
add_library(quillo_mupdf INTERFACE)
target_include_directories(quillo_mupdf SYSTEM INTERFACE ${MUPDF_INCLUDE_DIR})
target_link_libraries(quillo_mupdf INTERFACE
    ${MUPDF_LIB} ${MUPDF_THIRD_LIB} mujs gumbo openjp2 jbig2dec jpeg z m freetype harfbuzz)
