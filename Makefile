# Two commands do all the set-up from a fresh clone:
#   make run   installs what is needed, builds, opens the sample survey
#   make test  installs what is needed, builds, runs every test
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup build run test test-sanitize fuzz bench clean

setup:
	@scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-sample $(BUILD)

test: build
	cd $(BUILD) && LC_ALL=C.UTF-8 ctest --output-on-failure -j $(JOBS)

# The core and batch tool tests (with the fuzz corpus replays) under the address and
# undefined-behaviour sanitizers: any report fails the run.
test-sanitize: setup
	cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAWAX_SANITIZE=ON \
	  -DKAWAX_GUI=OFF -DKAWAX_BENCH=OFF
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && LC_ALL=C.UTF-8 \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Fuzzing with AFL++: FUZZ_SECONDS per target (default 600), FUZZ_TARGETS (default
# all), one after another at the lowest priority. See fuzz/README.md.
FUZZ_SECONDS ?= 600
fuzz: setup
	scripts/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

bench: setup
	cmake -S . -B $(BUILD)-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAWAX_GUI=ON
	cmake --build $(BUILD)-release -j $(JOBS) --target kawax_bench
	$(BUILD)-release/bench/kawax_bench

clean:
	rm -rf $(BUILD) $(BUILD)-release $(BUILD)-sanitize build-fuzz
