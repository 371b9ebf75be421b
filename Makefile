# make play: set up, build and start the game in sample/.   make test: set up, build, run all tests.
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
CMAKE_GEN  := -G Ninja

.PHONY: all deps build build-sanitize play test sample clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(BUILD_SAN)/build.ninja: | deps
	cmake -S . -B $(BUILD_SAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DMORVASKEL_SANITIZE=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

build-sanitize: deps $(BUILD_SAN)/build.ninja
	cmake --build $(BUILD_SAN)

play: build
	cd sample && ../$(BUILD)/app/morvaskel

test: build build-sanitize
	ctest --test-dir $(BUILD) --output-on-failure
	ctest --test-dir $(BUILD_SAN) --output-on-failure

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
