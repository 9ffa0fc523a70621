# The two commands of the README: `make run` and `make test`.
# Options: SANITIZE=1 (AddressSanitizer + UBSan build of the engine's and the main controller's
# tests), WERROR=1, BUILD_TYPE=Debug|Release|RelWithDebInfo, JOBS=N.
# `make fuzz` builds the fuzz programs with clang in build-fuzz/; `make fuzz-smoke` runs each
# over its seeds for FUZZ_SECONDS (60) seconds; `make fuzz-run TARGET=pdf FUZZ_SECONDS=3600`
# runs one for longer (see fuzz/README.md).

JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
WERROR ?= 0

ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-asan
CMAKE_FLAGS += -DQUILLO_SANITIZE=ON -DQUILLO_BUILD_BENCH=OFF
CTEST_FLAGS += -L '^(engine|maincontroller)$$'
else
BUILD_DIR ?= build
endif
ifeq ($(WERROR),1)
CMAKE_FLAGS += -DQUILLO_WERROR=ON
endif

export CCACHE_DIR ?= $(HOME)/.cache/ccache

.PHONY: run test build configure deps clean install fuzz fuzz-smoke fuzz-run

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j $(JOBS) $(CTEST_FLAGS)

# `make run ARGS="file.pdf"` opens the files named.
run: build
	@$(BUILD_DIR)/src/App/quillo $(ARGS)

# Installs the program, its desktop entry and its icon under PREFIX (/usr/local by default).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)
	@# The desktop's caches, where its tools are installed.
	@if command -v update-desktop-database >/dev/null; then update-desktop-database -q $(PREFIX)/share/applications; fi
	@if command -v gtk-update-icon-cache >/dev/null; then gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor; fi

FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DQUILLO_FUZZ=ON \
		-DQUILLO_BUILD_TESTS=OFF -DQUILLO_BUILD_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers

fuzz-smoke: fuzz
	fuzz/run --smoke $(FUZZ_SECONDS)

fuzz-run: fuzz
	fuzz/run $(TARGET) $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-fuzz
