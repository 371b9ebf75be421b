# make play: set up, build and start the game in sample/.   make test: set up, build, run all tests
# (GCC build, clang build with sanitizers, MinGW-w64 build under Wine).
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
BUILD_WIN  ?= build-mingw
CMAKE_GEN  := -G Ninja

BUILD_BENCH ?= build-bench
# For example BENCH_ARGS='--benchmark_filter=LoadAnimals'.
# Repetitions interleaved in random order, so that a case and its floor meet the same load.
BENCH_ARGS ?= --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true

BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps build build-sanitize build-mingw play test wine-test sample bench package fuzz clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++

# The sanitizer build is the clang one, so that every test run builds with GCC and with clang.
$(BUILD_SAN)/build.ninja: | deps
	cmake -S . -B $(BUILD_SAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DMORVASKEL_SANITIZE=ON \
	      -DCMAKE_CXX_COMPILER=clang++

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

# A folder configured before with another compiler is made anew.
build-sanitize: deps
	@grep -qs '^CMAKE_CXX_COMPILER:.*clang' $(BUILD_SAN)/CMakeCache.txt || rm -rf $(BUILD_SAN)
	@$(MAKE) --no-print-directory $(BUILD_SAN)/build.ninja
	cmake --build $(BUILD_SAN)

# The plain C++ parts for 64-bit Windows with MinGW-w64; their tests run under Wine.
$(BUILD_WIN)/build.ninja: | deps
	cmake -S . -B $(BUILD_WIN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVASKEL_QT=OFF \
	      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake

build-mingw: deps $(BUILD_WIN)/build.ninja
	cmake --build $(BUILD_WIN)

wine-test: build-mingw
	ctest --test-dir $(BUILD_WIN) --output-on-failure

# Rebuilds sample/morvaskel.dat from sample/animals.tsv.
sample: build
	cmake --build $(BUILD) --target sample-catalogue

# The Debian package, from the install rules: build-package/morvaskel_<version>_<arch>.deb.
BUILD_PKG  ?= build-package
package: deps
	packaging/build-deb.sh . $(BUILD_PKG)

play: build
	cd sample && ../$(BUILD)/app/morvaskel

test: build build-sanitize
	ctest --test-dir $(BUILD) --output-on-failure
	ctest --test-dir $(BUILD_SAN) --output-on-failure
	@$(MAKE) --no-print-directory wine-test

# The benchmark table: each case beside its floor, medians of the repetitions. Release build.
bench: deps
	cmake -S . -B $(BUILD_BENCH) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++
	cmake --build $(BUILD_BENCH) --target morvaskel_bench
	$(BUILD_BENCH)/bench/morvaskel_bench $(BENCH_ARGS)

# Runs each fuzz target for FUZZ_SECONDS, starting from its corpus in fuzz/corpus/ (new inputs go
# to $(BUILD_FUZZ)/corpus/). Not part of test, which only replays the corpora.
FUZZ_TARGETS := catalogue table picture
fuzz:
	@scripts/install-deps.sh fuzz
	cmake -S . -B $(BUILD_FUZZ) $(CMAKE_GEN) -DCMAKE_CXX_COMPILER=clang++ \
	      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVASKEL_FUZZ=ON
	cmake --build $(BUILD_FUZZ) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	set -e; for t in $(FUZZ_TARGETS); do \
	    mkdir -p $(BUILD_FUZZ)/corpus/$$t; \
	    dict=; [ -f fuzz/$$t.dict ] && dict=-dict=fuzz/$$t.dict; \
	    LSAN_OPTIONS=suppressions=fuzz/lsan-suppressions.txt \
	    $(BUILD_FUZZ)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) $$dict \
	        $(BUILD_FUZZ)/corpus/$$t fuzz/corpus/$$t; \
	done

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_PKG) $(BUILD_WIN) $(BUILD_BENCH) $(BUILD_FUZZ)
