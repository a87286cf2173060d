# Set-up, build and test of the configuration utility.
#   make test   installs what is missing, builds both targets, runs every test:
#               the light engine's host build with the sanitizers, then Wine
#   make bench  runs the benchmarks under Wine
#   make run    builds the x86_64 program and runs it under Wine on emulated devices
#   make dist   stages the i686 program folder under $(BUILD)/dist/QORANT
JOBS       ?= $(shell nproc)
BUILD      ?= build
DEPS_DIR   := $(abspath build/deps)
WIN32_DIR  := $(BUILD)/win32
WIN64_DIR  := $(BUILD)/win64
NATIVE_DIR := $(BUILD)/native

CMAKE_CONFIGURE = cmake -S . -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
	-DQORANT_DEPS_DIR=$(DEPS_DIR)

.PHONY: all setup build win32 win64 native test bench run dist clean

all: build

setup:
	@sh scripts/setup-host.sh
	@sh scripts/fetch-deps.sh $(DEPS_DIR)

$(WIN64_DIR)/CMakeCache.txt: | setup
	$(CMAKE_CONFIGURE) -B $(WIN64_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64.cmake

$(WIN32_DIR)/CMakeCache.txt: | setup
	$(CMAKE_CONFIGURE) -B $(WIN32_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686.cmake

win64: setup $(WIN64_DIR)/CMakeCache.txt
	cmake --build $(WIN64_DIR) -j $(JOBS)

win32: setup $(WIN32_DIR)/CMakeCache.txt
	cmake --build $(WIN32_DIR) -j $(JOBS)

build: win64 win32

$(NATIVE_DIR)/CMakeCache.txt: | setup
	cmake -S tests/native -B $(NATIVE_DIR) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=g++

native: setup $(NATIVE_DIR)/CMakeCache.txt
	cmake --build $(NATIVE_DIR) -j $(JOBS)

test: build native
	ctest --test-dir $(NATIVE_DIR) --output-on-failure
	sh scripts/with-wine-session.sh $(WIN64_DIR) \
		ctest --test-dir $(WIN64_DIR) --output-on-failure -j $(JOBS) --exclude-regex '^bench_'

# A prefix of their own, whose private display Wine is told has no window
# manager: without it each program's exit is Wine's 2 s waits for one.
bench: win64
	QORANT_WINEPREFIX=$(abspath $(BUILD))/wineprefix-bench QORANT_NO_WINDOW_MANAGER=1 \
		sh scripts/with-wine-session.sh $(WIN64_DIR) sh scripts/run-benchmarks.sh $(WIN64_DIR)

run: win64
	sh scripts/stage-program.sh $(WIN64_DIR) $(BUILD)/program-win64
	sh scripts/with-wine-session.sh $(WIN64_DIR) \
		sh scripts/run-program.sh $(BUILD)/program-win64 $(BUILD)/screenshots

dist: win32
	sh scripts/stage-program.sh $(WIN32_DIR) $(BUILD)/dist/QORANT

clean:
	rm -rf $(WIN32_DIR) $(WIN64_DIR) $(NATIVE_DIR) $(BUILD)/wineprefix
