# Crumbwise: build, run and test.
BUILD_TEST  ?= build/debug
BUILD_REL   ?= build/release
JOBS        ?= $(shell nproc)
CMAKE_GEN   := -G Ninja

.PHONY: all deps run build test bench screenshots package clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_REL) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCRUMBWISE_BUILD_TESTS=OFF
	cmake --build $(BUILD_REL) -j $(JOBS)

run: build
	$(BUILD_REL)/src/app/crumbwise $(ARGS)

test: deps
	cmake -S . -B $(BUILD_TEST) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCRUMBWISE_SANITIZE=ON
	cmake --build $(BUILD_TEST) -j $(JOBS)
	# UI tests drive the pages under Xvfb. A test that fails is not run again: a flaky test must show.
	cd $(BUILD_TEST) && ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1600x1000x24" ctest --output-on-failure -j $(JOBS)

# The release build with the benchmarks (the app's round trip and memory use the app itself).
bench: deps
	cmake -S . -B $(BUILD_REL) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCRUMBWISE_BUILD_TESTS=OFF -DCRUMBWISE_BUILD_BENCH=ON
	cmake --build $(BUILD_REL) -j $(JOBS)
	@for b in $(BUILD_REL)/bench/bench_*; do echo "== $$b"; $$b --benchmark_counters_tabular=true || exit 1; done

screenshots: deps
	cmake -S . -B $(BUILD_REL) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCRUMBWISE_BUILD_TESTS=OFF
	cmake --build $(BUILD_REL) -j $(JOBS)
	scripts/screenshots $(BUILD_REL)/src/app/crumbwise build/screenshots

package: build
	cd $(BUILD_REL) && cpack -G DEB
	@ls $(BUILD_REL)/crumbwise_*.deb

clean:
	rm -rf build
