# Entry points: `make play`, `make test`, `make test-tsan`, `make bench`, `make clean`.
ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 4)

.PHONY: all setup build-default build-asan build-tsan play test test-tsan bench clean

all: play

setup:
	@bash tools/setup.sh

build-default: setup
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-asan: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

# ThreadSanitizer build of the tests that run worker threads only (see CMakeLists.txt).
build-tsan: setup
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)

play: build-default
	build/default/sweetkit $(ARGS)

test: build-asan
	ctest --preset asan --output-on-failure -j $(JOBS)

test-tsan: build-tsan
	ctest --preset tsan --output-on-failure -j $(JOBS)

bench: build-default
	build/default/sweetkit_bench

clean:
	rm -rf build/default build/asan build/tsan
