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

.PHONY: setup test test-release test-clang demo bench bench-smoke install-check format-check clean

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

# CI: everything compiled by clang as well, warning-free, and the tests run.
test-clang: setup
	cmake -S . -B $(CLANG_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	      -DCMAKE_CXX_FLAGS_DEBUG="-O1" -DHELVORA_BENCH=ON -DHELVORA_WERROR=ON
	cmake --build $(CLANG_DIR) -j $(JOBS)
	cd $(CLANG_DIR) && ctest --output-on-failure -j $(JOBS)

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

# Whether the tree is laid out as .clang-format says (Debian's clang-format).
format-check: setup
	scripts/check-format

clean:
	rm -rf build $(OUT)

# ---- fuzzing ------------------------------------------------------------------------------------
# libFuzzer targets (fuzz/<name>/) built with clang, AddressSanitizer and UBSan in their own dir.
# make fuzz: each target for FUZZ_SECONDS on a working copy of its corpus.
# make fuzz-ci: each target briefly on the committed corpus; fails on any crash.
FUZZ_DIR     ?= build/fuzz
FUZZ_SECONDS ?= 180
FUZZ_CI_SECONDS ?= 30
FUZZ_PARALLEL ?= 1

.PHONY: fuzz fuzz-ci fuzz-build

fuzz-build: setup
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-g -O1" -DHELVORA_FUZZ=ON -DHELVORA_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	fuzz/run-targets $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

fuzz-ci: fuzz-build
	fuzz/run-targets $(FUZZ_DIR) $(FUZZ_CI_SECONDS) $(FUZZ_PARALLEL)
