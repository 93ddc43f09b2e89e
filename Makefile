# The README's commands. Each one installs what it needs first.
JOBS       ?= $(shell nproc)
TEST_DIR   ?= build/test
RELEASE_DIR ?= build/release
OUT        ?= out

.PHONY: setup test demo bench bench-smoke install-check clean

setup:
	@scripts/install-deps

test: setup
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DHELVORA_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

demo: setup
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DHELVORA_BENCH=ON -DHELVORA_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target helvora_demo
	mkdir -p $(OUT)
	$(RELEASE_DIR)/examples/helvora_demo $(OUT)

bench: setup
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DHELVORA_BENCH=ON -DHELVORA_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target helvora_bench
	$(RELEASE_DIR)/bench/helvora_bench

# CI: every benchmark runs once for a moment, so that none stops compiling or running.
bench-smoke: setup
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DHELVORA_BENCH=ON -DHELVORA_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target helvora_bench
	$(RELEASE_DIR)/bench/helvora_bench --benchmark_min_time=0.001

# CI: install into a temporary prefix and build a user's program against it.
install-check: setup
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DHELVORA_BENCH=ON -DHELVORA_TESTS=OFF
	scripts/check-install $(RELEASE_DIR)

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
