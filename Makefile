# From a fresh clone:
#   make run   installs what is needed, builds, opens the sample survey
#   make test  installs what is needed, builds, runs every test
#   make package        builds the Debian package (build/kawax_*.deb)
#   make package-check  builds it, installs it (as root) and tries the installed programs
# For developers:
#   make tidy    clang-tidy (.clang-tidy) over the core's sources
#   make format  clang-format (.clang-format) on the lines changed since main
#   make format-check  fails on any source clang-format would change (CI runs it)
BUILD ?= build
JOBS ?= $(shell nproc)
# The locale the tests run under; the suite passes under any (de_DE.UTF-8 and
# ja_JP.UTF-8 are installed by scripts/setup).
TEST_LOCALE ?= C.UTF-8

.PHONY: setup build run test test-sanitize fuzz bench validation package package-check tidy format format-check clean

setup:
	@scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)
	@ln -sfn $(BUILD)/compile_commands.json compile_commands.json  # for clangd (.clangd)

run: build
	@scripts/run-sample $(BUILD)

test: build
	cd $(BUILD) && LC_ALL=$(TEST_LOCALE) ctest --output-on-failure -j $(JOBS)

# The core and batch tool tests (with the fuzz corpus replays) under the address and
# undefined-behaviour sanitizers: any report fails the run.
test-sanitize: setup
	cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAWAX_SANITIZE=ON \
	  -DKAWAX_GUI=OFF -DKAWAX_BENCH=OFF
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && LC_ALL=$(TEST_LOCALE) \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Fuzzing with AFL++: FUZZ_SECONDS per target (default 600), FUZZ_TARGETS (default
# all), FUZZ_JOBS at once (default 1), FUZZ_EXECS executions at most per target,
# FUZZ_MAX_LEN bytes at most per generated input (default 4096), at the lowest
# priority. See fuzz/README.md.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 1
fuzz: setup
	FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_EXECS=$(FUZZ_EXECS) FUZZ_MAX_LEN=$(FUZZ_MAX_LEN) scripts/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

package: build
	rm -f $(BUILD)/kawax_*.deb
	cd $(BUILD) && cpack -G DEB

package-check: package
	scripts/package-check $(BUILD)

bench: setup
	cmake -S . -B $(BUILD)-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAWAX_GUI=ON
	cmake --build $(BUILD)-release -j $(JOBS) --target kawax_bench kawax_python kawax-make-sample
	$(BUILD)-release/bench/kawax_bench
	/usr/bin/python3 bench/python_load.py $(BUILD)-release

# Rewrites docs/validation.md and its charts from the validation cases.
validation: build
	$(BUILD)/tests/kawax-validation-report docs

# clang cannot compile the core's cp932 literals (-fexec-charset=CP932 is GCC's), so
# clang-tidy reads them as UTF-8; nothing it checks depends on the charset.
CORE_LAYERS = base|model|formats|compute|session|commands
tidy: $(BUILD)/build.ninja
	@command -v run-clang-tidy >/dev/null || { echo "make tidy needs clang-tidy (apt-get install clang-tidy)"; exit 1; }
	run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet -extra-arg=-fexec-charset=UTF-8 \
	  '$(CURDIR)/src/($(CORE_LAYERS))/.*\.cpp$$'

format-check: setup
	scripts/check-format

format:
	@command -v git-clang-format >/dev/null || { echo "make format needs clang-format (apt-get install clang-format)"; exit 1; }
	git clang-format $$(git merge-base HEAD main)

clean:
	rm -rf $(BUILD) $(BUILD)-release $(BUILD)-sanitize build-fuzz
