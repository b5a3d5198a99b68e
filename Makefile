# Thin driver over the CMake presets; see README.md.
PRESET ?= dev
JOBS ?= $(shell nproc)
# Compiler cache entries keyed on paths relative to the checkout, so a fresh
# clone in another folder reuses what an earlier build compiled.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

.PHONY: setup build run test bench fuzz package screenshots clean format

setup:
	@bash scripts/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@bash scripts/run build/$(PRESET)

test: build
	@QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET) -j $(JOBS)

bench:
	@$(MAKE) build PRESET=release
	@bash scripts/bench build/release

# Debian packages "lumora" and "lumora-service" from a release build, into
# build/<preset>/packages (see packaging/CMakeLists.txt).
PACKAGE_PRESET ?= release
package:
	@$(MAKE) build PRESET=$(PACKAGE_PRESET)
	@cd build/$(PACKAGE_PRESET) && cpack -G DEB -B packages

# The README's pictures in docs/screenshots (not part of make test).
screenshots: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS) --target lumora-snap
	@bash scripts/screenshots build/$(PRESET) docs/screenshots

# Seconds each fuzz target runs for.
FUZZ_SECONDS ?= 60

fuzz:
	@bash scripts/setup fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/fuzz build/fuzz $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
