# The README's commands. Each one installs what it needs first.
JOBS        ?= $(shell nproc)
TEST_DIR    ?= build/test
RELEASE_DIR ?= build/release
CLANG_DIR   ?= build/clang
OUT         ?= out
# Warnings as errors: always in the test builds, elsewhere when asked (CI sets WERROR=ON).
WERROR      ?= OFF

# One Release build serves the demo, the benchmarks, the install check and the Release tests.
RELEASE_CONFIGURE = cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DHELVORA_BENCH=ON \
                    -DHELVORA_TESTS=ON -DHELVORA_WERROR=$(WERROR)

.PHONY: setup test test-release clang-build test-clang fuzz fuzz-ci demo bench bench-smoke install-check portable-check format-check clean

setup:
	@scripts/install-deps

test: setup
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DHELVORA_SANITIZE=ON \
	      -DHELVORA_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# CI: the tests as users build them, optimised.
test-release: setup
	$(RELEASE_CONFIGURE)
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	cd $(RELEASE_DIR) && ctest --output-on-failure -j $(JOBS)

# One clang build (AddressSanitizer, UBSan and the fuzzers' coverage hooks) compiles the library,
# the tests, the benchmarks and the fuzz targets. `make test-clang` also runs the tests there.
CLANG_CONFIGURE = cmake -S . -B $(CLANG_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-g -O1" -DHELVORA_FUZZ=ON -DHELVORA_BENCH=ON \
                  -DHELVORA_WERROR=$(WERROR)

clang-build: setup
	$(CLANG_CONFIGURE)
	cmake --build $(CLANG_DIR) -j $(JOBS)

test-clang: clang-build
	cd $(CLANG_DIR) && ctest --output-on-failure -j $(JOBS)

# libFuzzer targets (fuzz/<name>/), one process each, on a working copy of the committed corpus.
# make fuzz: each target for FUZZ_SECONDS; make fuzz-ci (CI): each briefly, two at a time; both
# fail on any crash or broken property.
FUZZ_SECONDS    ?= 180
FUZZ_CI_SECONDS ?= 30
FUZZ_PARALLEL   ?= 1

fuzz: clang-build
	fuzz/run-targets $(CLANG_DIR) $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

# Without leak checks: fontconfig fills its caches at the first text of a run, which the leak check
# may report at random; the replays in `make test` check every kept input for leaks.
fuzz-ci: clang-build
	FUZZ_FLAGS=-detect_leaks=0 fuzz/run-targets $(CLANG_DIR) $(FUZZ_CI_SECONDS) 2

demo: setup
	$(RELEASE_CONFIGURE)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target helvora_demo
	mkdir -p $(OUT)
	$(RELEASE_DIR)/examples/helvora_demo $(OUT)

bench: setup
	$(RELEASE_CONFIGURE)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target helvora_bench
	$(RELEASE_DIR)/bench/helvora_bench

# CI: every benchmark runs once for a moment, so that none stops compiling or running.
bench-smoke: setup
	$(RELEASE_CONFIGURE)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target helvora_bench
	$(RELEASE_DIR)/bench/helvora_bench --benchmark_min_time=0.001

# CI: install into a temporary prefix, check the headers and build a user's programs against it.
install-check: setup
	$(RELEASE_CONFIGURE)
	scripts/check-install $(RELEASE_DIR)

# CI: the units with processor branches compile for aarch64 (GCC and clang, warnings as errors),
# and a cross build's tests all run under its emulator. Installs the cross compiler.
portable-check: setup
	scripts/check-portable

# Whether the tree is laid out as .clang-format says (Debian's clang-format).
format-check: setup
	scripts/check-format

clean:
	rm -rf build $(OUT)
