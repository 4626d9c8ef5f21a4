# varnello: `make run` builds everything and opens the program;
# `make test` builds and runs every test. Both install what they need.
SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c
.DEFAULT_GOAL := build

JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

# Debian packages the build, the program and the tests need.
APT_PACKAGES := build-essential cmake ninja-build pkg-config clang libclang-rt-dev clang-format \
  libwebkit2gtk-4.1-dev libbrotli-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev \
  xvfb xauth x11-utils xdotool imagemagick poppler-utils chromium \
  fonts-dejavu-core fonts-lohit-deva

.PHONY: build run test deps apt npm ui host test-ui test-e2e test-large test-host test-fuzz check-format-host format-host bench clean

deps: apt npm

apt:
	@scripts/apt-install.sh $(APT_PACKAGES)

# Node.js 20.19 or later; Debian's own nodejs and npm only where none is installed.
npm:
	@command -v node >/dev/null && command -v npm >/dev/null || scripts/apt-install.sh nodejs npm
	@cd ui && if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then \
	  npm ci --no-audit --no-fund; fi

ui: npm
	cd ui && npm run --silent build

host: apt ui
	cmake -S . -B build $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)

build: host

run: build
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "varnello needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is set: run 'make run' from a desktop session." >&2; \
	  exit 1; fi
	./build/varnello

# The C++ of the host and its benchmarks is formatted as clang-format would
# format it (the style is the root .clang-format); `make format-host` formats it.
HOST_CXX = git ls-files -z -- 'host/*.cpp' 'host/*.hpp' 'bench/*.cpp' 'bench/*.hpp'

check-format-host: apt
	$(HOST_CXX) | xargs -0 clang-format --dry-run --Werror

format-host: apt
	$(HOST_CXX) | xargs -0 clang-format -i

# Unit tests of the page's arithmetic and helpers, type checks and formatting.
test-ui: npm
	cd ui && npx --no-install prettier --check --log-level warn .
	cd ui && npx --no-install tsc -b
	cd ui && npx --no-install vitest run

# The screens end to end in headless Chromium, against the built page.
test-e2e: ui
	cd ui && npm run --silent e2e

# Long scenarios at a busy shop's size (about ten minutes; not part of `make test`).
test-large: ui
	cd ui && npm run --silent e2e:large

# The host's input surfaces (a requested address, a command call, an address
# to open) under libFuzzer with ASan/UBSan, each for a short bounded run.
# libclang-rt-dev holds libFuzzer. `bench/fuzz` runs them for longer.
test-fuzz: apt
	CC=clang CXX=clang++ cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNELLO_FUZZ=ON -DVARNELLO_WITH_SHELL=OFF
	cmake --build build-fuzz -j $(JOBS)
	ctest --test-dir build-fuzz --output-on-failure

# The host: unit tests (plain and under ASan/UBSan), the fuzz targets, then
# the window tests under Xvfb with a test build of the executable.
test-host: apt ui
	cmake -S . -B build-asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVARNELLO_SANITIZE=ON -DVARNELLO_WITH_SHELL=OFF
	cmake --build build-asan -j $(JOBS)
	cmake -S . -B build-test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNELLO_TEST_HOOKS=ON
	cmake --build build-test -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure
	$(MAKE) --no-print-directory test-fuzz
	ctest --test-dir build-test --output-on-failure

test: deps build test-ui test-e2e test-host

bench: build
	bench/run

clean:
	rm -rf build build-asan build-test build-fuzz ui/dist
