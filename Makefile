# varnello: `make run` builds everything and opens the program;
# `make test` builds and runs every test. Both install what they need.
SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c
.DEFAULT_GOAL := build

JOBS ?= $(shell nproc)
# Each stage of `make test` ends by saying when, in seconds since make
# started ("make tidy: done at 312 s"): it took the time since the one
# before it.
MAKE_STARTED := $(shell date +%s)
stage_done = @echo "make $@: done at $$(( $$(date +%s) - $(MAKE_STARTED) )) s"
# Build folders are CMake presets (CMakePresets.json): release in build/,
# asan (every test of the host: unit, fuzz and window), test (configured for
# clang-tidy's compile commands; built only by the fault bench) and bench in
# build-<preset>/. No test uses the release build.

# Debian packages the build, the program and the tests need.
APT_PACKAGES := build-essential cmake ninja-build pkg-config clang libclang-rt-dev ccache \
  clang-format clang-tidy \
  libwebkit2gtk-4.1-dev libbrotli-dev zlib1g-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev \
  xvfb xauth x11-utils xdotool imagemagick poppler-utils chromium \
  fonts-dejavu-core fonts-lohit-deva \
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest nsis wine64

.PHONY: build run test deps apt npm ui host test-ui test-e2e test-large test-host test-fuzz check-format-host format-host tidy bench clean windows windows-sdk windows-configure test-windows

deps: apt npm
	$(stage_done)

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
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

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
	$(stage_done)

format-host: apt
	$(HOST_CXX) | xargs -0 clang-format -i

# clang-tidy (the checks in .clang-tidy) over the host's own C++, with the
# compile commands of the test build, which compiles all of it but the fuzz
# targets (clang-tidy gives those their neighbours' commands) and the Windows
# build's own files, which get the Windows build's (scripts/tidy-windows.sh).
# Any finding fails. A file found clean is not checked again until it, a
# header of ours it includes, its compile command, .clang-tidy or clang-tidy
# changes (scripts/tidy-cached.mjs keeps a stamp per content in the user's
# cache folder, ~/.cache/varnello/tidy-stamps, which every clone on the
# machine shares: the paths of the clone are not part of it). Files that
# share a compile command are checked up to eight in one translation unit,
# so that the headers they share are parsed once; a batch with a finding is
# checked again file by file, which reports it as before.
WINDOWS_CXX = git ls-files -z -- 'host/src/shell_webview2.cpp' 'host/src/win/*.cpp' \
  'host/src/*_win32.cpp' 'host/tests/unit/windows/*.cpp' 'host/tests/windows/*.cpp'
tidy: apt ui
	cmake --preset test >/dev/null
	git ls-files -z -- 'host/*.cpp' | grep -zv -e '^host/src/shell_webview2\.cpp$$' -e '^host/src/win/' \
	  -e '_win32\.cpp$$' -e '^host/tests/unit/windows/' -e '^host/tests/windows/' \
	  | xargs -0 node scripts/tidy-cached.mjs build-test $(JOBS)
	@if command -v dotnet >/dev/null; then $(MAKE) --no-print-directory windows-configure >/dev/null && \
	  $(WINDOWS_CXX) | xargs -0 scripts/tidy-windows.sh $(JOBS); \
	else echo "tidy: the Windows build's files are left out: $(NO_DOTNET)."; fi
	$(stage_done)

# The page's lint (ESLint) and formatting (prettier, which also covers the
# benchmarks' scripts and the host's start-up script), type checks, and the
# unit tests of its arithmetic and helpers.
test-ui: npm
	cd ui && npm run --silent lint
	cd ui && npm run --silent format:check
	cd ui && npx --no-install tsc -b
	cd ui && npx --no-install vitest run
	$(stage_done)

# The screens end to end in headless Chromium, against the built page.
test-e2e: ui
	cd ui && npm run --silent e2e
	$(stage_done)

# Long scenarios at a busy shop's size: the same cases as `make test` runs
# at a smaller size, and more (many minutes; not part of `make test`).
test-large: ui
	cd ui && npm run --silent e2e:large

# The host's input surfaces (a requested address, a command call, an address
# to open) under libFuzzer with ASan/UBSan, each for a short bounded run.
# libclang-rt-dev holds libFuzzer. `bench/fuzz` runs them for longer.
test-fuzz: apt ui
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

# The host: one instrumented build (clang, ASan/UBSan) of its unit tests
# (the embedded page's own test among them), its fuzz targets and the
# executable with its test hook. The unit tests and the fuzz targets run
# side by side; then the window tests under Xvfb, two at a time, each with
# an X server and a home of its own. In the window tests ASan looks for
# faults in the program's memory but not for leaks: GLib, fontconfig and
# JavaScriptCore keep memory to the end of the process by design, and the
# host's own leaks are the unit tests' and the fuzz targets' to find.
test-host: apt ui
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	ctest --preset window -j 2
	$(stage_done)

# The Windows program, cross-compiled with MinGW-w64: varnello.exe and its
# installer in build-windows/. The WebView2 SDK comes from NuGet through the
# .NET SDK's restore, at the version host/windows/webview2-sdk.csproj pins,
# into build-windows/nuget; the page is embedded by the release build's
# embed_page.
DOTNET_ENV := DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 DOTNET_SKIP_FIRST_TIME_EXPERIENCE=1
NO_DOTNET := the .NET SDK (dotnet) is not installed, and it restores the WebView2 SDK the Windows build needs

windows-sdk:
	@command -v dotnet >/dev/null || { echo "make windows: $(NO_DOTNET): install the .NET SDK (Microsoft's dotnet-sdk package for Debian, version 8 or later)." >&2; exit 1; }
	$(DOTNET_ENV) dotnet restore host/windows/webview2-sdk.csproj --packages build-windows/nuget \
	  -p:BaseIntermediateOutputPath=$(CURDIR)/build-windows/nuget-obj/ --verbosity quiet

windows-configure: apt ui windows-sdk
	cmake --preset release >/dev/null
	cmake --build --preset release --target embed_page
	cmake --preset windows

windows: windows-configure
	cmake --build --preset windows -j $(JOBS)
	cmake --build --preset windows --target installer

# The Windows build's tests under Wine (and Xvfb): the host's unit tests,
# the Win32 file module among them, the program where there is no WebView2
# Runtime, and the installer's silent install and uninstall (in a prefix of
# its own, so beside the others). Without the .NET SDK they are left out,
# saying so.
test-windows:
	@if command -v dotnet >/dev/null; then $(MAKE) --no-print-directory windows && ctest --preset windows -j 2; \
	else echo "test-windows: skipped: $(NO_DOTNET)."; fi
	$(stage_done)

test: deps check-format-host tidy test-ui test-e2e test-host test-windows
	$(stage_done)

bench: build
	bench/run

clean:
	rm -rf build build-asan build-test build-bench build-windows ui/dist
