# Tesmira: `make run` starts the program, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test run bench sanitize clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer: the fuzz
# tests of the evaluator, the keys and every file reader, and the command-line
# runs (built without the benchmark programs) fed bad kinds and histories.
sanitize: deps
	@cmake -S . -B $(BUILD)-asan -G Ninja -DTESMIRA_SANITIZE=ON -DTESMIRA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && QT_QPA_PLATFORM=offscreen \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS) --timeout 900

run: build
	@if [ -x $(BUILD)/app/tesmira ]; then cd $(BUILD)/app && ./tesmira; \
	else echo "make run: the program itself is not built yet; the libraries and tests are"; fi

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b" --benchmark_min_time=0.2 || true; done

clean:
	rm -rf $(BUILD) $(BUILD)-asan
