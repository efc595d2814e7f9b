# Entry points: `make play`, `make test`, `make test-tsan`, `make bench`, `make clean`.
# Build output goes to standard error, so `make play ARGS="... --trace -"` writes only the runner's output on
# standard output; the commands themselves are not echoed.
ARGS ?=
# `make play` builds and runs the runner of this preset; RUNNER=PROGRAM plays that program instead, building nothing.
PRESET ?= default
RUNNER ?= build/$(PRESET)/sweetkit
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
MAKEFLAGS += --no-print-directory

.PHONY: all setup build-default build-asan build-tsan build-runner play test test-tsan bench clean

all: play

setup:
	@bash tools/setup.sh >&2

# Configure once (again when the presets change); builds re-run cmake themselves when a CMakeLists.txt changes.
build/%/CMakeCache.txt: CMakePresets.json | setup
	@cmake --preset $* >&2

build-default: build/default/CMakeCache.txt
	@cmake --build --preset default -j $(JOBS) >&2

# Only the runner: a fresh clone's first `make play` need not compile the tests and benchmarks.
build-runner: build/$(PRESET)/CMakeCache.txt
	@cmake --build --preset $(PRESET) --target sweetkit -j $(JOBS) >&2

build-asan: build/asan/CMakeCache.txt
	@cmake --build --preset asan -j $(JOBS) >&2

# ThreadSanitizer build of the tests that run worker threads only (see CMakeLists.txt).
build-tsan: build/tsan/CMakeCache.txt
	@cmake --build --preset tsan -j $(JOBS) >&2

play: $(if $(filter command line,$(origin RUNNER)),,build-runner)
	@$(RUNNER) $(ARGS)

test: build-asan
	@ctest --preset asan --output-on-failure -j $(JOBS)

test-tsan: build-tsan
	@ctest --preset tsan --output-on-failure -j $(JOBS)

# The benchmarks, and the runner whose memory one of them measures.
bench: build/default/CMakeCache.txt
	@cmake --build --preset default --target sweetkit_bench sweetkit -j $(JOBS) >&2
	@build/default/sweetkit_bench

clean:
	rm -rf build/default build/asan build/tsan
