# Thin front end over CMake. Every target installs what it needs first (scripts/deps <target>)
# and configures its build folder each time, so flags given on the command line always apply:
#   make test CMAKE_FLAGS=-DTICKROW_WERROR=ON
JOBS ?= $(shell nproc)
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
ASAN_BUILD ?= build-sanitize
THREAD_BUILD ?= build-thread
SHARED_BUILD ?= build-shared
PACKAGE_BUILD ?= build-package
# ON builds the tests beside the packages' shared libraries, to run the suite on them there.
PACKAGE_TESTS ?= OFF
FUZZ_BUILD ?= build-fuzz
ARGS ?=
BENCH_ARGS ?=
CMAKE_FLAGS ?=

.PHONY: all deps configure build demo gallery pictures test test-sanitize test-memcheck test-thread \
	monkey bench fuzz fuzz-smoke test-shared package clean

all: build

# Each target asks for its own packages: the programs need their libraries only.
DEPS_FOR = build
deps:
	@bash scripts/deps $(DEPS_FOR)

CONFIGURE_FLAGS =
configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CONFIGURE_FLAGS) $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and the rooms it links; the tests and benchmarks are left for later.
demo: DEPS_FOR = demo
demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target tickrow-demo
	@bash scripts/run-demo $(BUILD) $(ARGS)

# The gallery: every component of the family at work on the employee table.
gallery: DEPS_FOR = gallery
gallery: configure
	cmake --build $(BUILD) -j $(JOBS) --target tickrow-gallery
	@bash scripts/run-demo $(BUILD) --program=gallery/tickrow-gallery $(ARGS)

# The pictures under docs/ (and the gallery and grid pictures in the build folder), drawn again.
pictures: DEPS_FOR = pictures
pictures: configure
	cmake --build $(BUILD) -j $(JOBS) --target pictures

# The API reference (Doxygen) in $(BUILD)/docs/html: any warning, or a public class without a
# summary, fails it. Not part of the test suite.
.PHONY: docs
docs: DEPS_FOR = docs
docs: deps
	@bash scripts/api-docs $(BUILD)/docs

# The tests are switched on whatever an earlier configuration of the folder said, and a run
# that finds no test fails (a filter in ARGS that matches nothing, too). ctest ends with its
# summary ("100% tests passed, 0 tests failed out of N").
test: DEPS_FOR = test
test: CONFIGURE_FLAGS = -DTICKROW_BUILD_TESTS=ON
test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) $(ARGS)

# The suite again under AddressSanitizer and UndefinedBehaviorSanitizer, without benchmarks;
# -O1 keeps the pixel-heavy tests quick while the reports still point at the right lines.
test-sanitize: DEPS_FOR = test
test-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
		-DTICKROW_SANITIZE=ON -DTICKROW_BUILD_TESTS=ON -DTICKROW_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure --no-tests=error -j $(JOBS) $(ARGS)

# The seeded random-input run (Monkey.*) over every program, longer than the suite's: EVENTS
# events each from SEED. A failure prints its seed and a shortened list of events that still
# fails it.
SEED ?= 1
EVENTS ?= 100000
monkey: DEPS_FOR = test
monkey: CONFIGURE_FLAGS = -DTICKROW_BUILD_TESTS=ON
monkey: configure
	cmake --build $(BUILD) -j $(JOBS) --target tests_app tests_gallery
	cd $(BUILD) && TICKROW_MONKEY_SEED=$(SEED) TICKROW_MONKEY_EVENTS=$(EVENTS) \
		ctest --output-on-failure --no-tests=error -j $(JOBS) -R '^Monkey\.'

# CTest labels every case with its test binary; these make a -L pattern of a list of labels.
empty :=
space := $(empty) $(empty)
labels_pattern = ^($(subst $(space),|,$(strip $(1))))$$

# Valgrind's memcheck over the headless suites of the data layer, the grids and the components,
# and over the demonstration's start-up (label startup), on the build of `make test`. The
# random-input runs (Monkey.*) are left to the other builds: their many thousand events would
# take valgrind the better part of an hour. Any
# report fails its test; uninitialised values are traced to where they were made. Leaks are
# not looked for unless asked (MEMCHECK_LEAKS=full); tests/suppressions/memcheck.supp names
# what system libraries keep for themselves. A test's report goes to
# $(BUILD)/Testing/Temporary/MemoryChecker.<number>.log; after a failure the first report is
# printed and the others are named.
MEMCHECK_SUITES ?= tests_rtl tests_db tests_stdctrls tests_grids tests_zelDBGrid tests_gallery
MEMCHECK_LEAKS ?= no
MEMCHECK_OPTIONS = --error-exitcode=99 --track-origins=yes --leak-check=$(MEMCHECK_LEAKS) \
	--errors-for-leak-kinds=definite --num-callers=30
test-memcheck: DEPS_FOR = test
test-memcheck: CONFIGURE_FLAGS = -DTICKROW_BUILD_TESTS=ON
test-memcheck: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(MEMCHECK_SUITES) tickrow-demo
	@rm -f $(BUILD)/Testing/Temporary/MemoryChecker.*.log
	cd $(BUILD) && ctest -T memcheck --overwrite MemoryCheckCommand=$$(command -v valgrind) \
		--overwrite "MemoryCheckCommandOptions=$(MEMCHECK_OPTIONS)" \
		--overwrite MemoryCheckSuppressionFile=$(CURDIR)/tests/suppressions/memcheck.supp \
		--output-on-failure --no-tests=error -j $(JOBS) -L '$(call labels_pattern,$(MEMCHECK_SUITES) startup)' \
		-E '^Monkey\.' $(ARGS) || \
		{ logs=$$(grep -l 'ERROR SUMMARY: [1-9]' Testing/Temporary/MemoryChecker.*.log); \
		  [ -z "$$logs" ] || { cat $$(echo "$$logs" | head -n1); echo "Memcheck reports in $(BUILD)/:" $$logs; }; exit 1; }

# ThreadSanitizer over the tests that run threads of their own: the accessibility bridge, the
# controls with the SDL backend's signal listener, the SQL engines, and (label threads) the
# demonstration on the accessibility bus and losing its display. Only what they need is built.
# tests/suppressions/thread.supp names the threads of uninstrumented libraries.
THREAD_SUITES ?= tests_atspi tests_controls tests_sql
test-thread: DEPS_FOR = test
test-thread: deps
	@cmake -S . -B $(THREAD_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
		-DTICKROW_SANITIZE_THREAD=ON -DTICKROW_BUILD_TESTS=ON -DTICKROW_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(THREAD_BUILD) -j $(JOBS) --target $(THREAD_SUITES) tickrow-demo
	cd $(THREAD_BUILD) && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/suppressions/thread.supp" \
		ctest --output-on-failure --no-tests=error -j $(JOBS) -L '$(call labels_pattern,$(THREAD_SUITES) threads)' $(ARGS)

# The suite on shared libraries (-DBUILD_SHARED_LIBS=ON), where everything a test, a program or
# another room uses must be exported (TICKROW_API) and the run-time data is found from the
# libraries' own folder. Without the benchmarks, and without Consumer.AddSubdirectory, which
# builds Tickrow from its sources into the consumer as a static library, as `make test` does.
test-shared: DEPS_FOR = test
test-shared: deps
	@cmake -S . -B $(SHARED_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBUILD_SHARED_LIBS=ON \
		-DTICKROW_BUILD_TESTS=ON -DTICKROW_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(SHARED_BUILD) -j $(JOBS)
	cd $(SHARED_BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) -E '^Consumer\.AddSubdirectory$$' $(ARGS)

# The Debian packages (libtickrow1, libtickrow-dev, tickrow-demo; cmake/Debian.cmake) in
# $(PACKAGE_BUILD)/shared/packages/: a static build of the libraries for the development
# package, then the shared build with the programs, which CPack packs with both.
package: DEPS_FOR = package
package: deps
	@cmake -S . -B $(PACKAGE_BUILD)/static -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
		-DBUILD_SHARED_LIBS=OFF -DTICKROW_BUILD_TESTS=OFF -DTICKROW_BENCH=OFF -DTICKROW_BUILD_DEMO=OFF \
		$(CMAKE_FLAGS) >/dev/null
	cmake --build $(PACKAGE_BUILD)/static -j $(JOBS)
	@cmake -S . -B $(PACKAGE_BUILD)/shared -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
		-DBUILD_SHARED_LIBS=ON -DTICKROW_BUILD_TESTS=$(PACKAGE_TESTS) -DTICKROW_BENCH=OFF -DTICKROW_BUILD_DEMO=ON \
		-DTICKROW_PACKAGE_STATIC_BUILD=$(abspath $(PACKAGE_BUILD)/static) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(PACKAGE_BUILD)/shared -j $(JOBS)
	rm -rf $(PACKAGE_BUILD)/shared/packages
	cd $(PACKAGE_BUILD)/shared && cpack
	@ls $(PACKAGE_BUILD)/shared/packages/*.deb

# bench_ratios goes last: its table of each step against its floor closes the output.
bench: DEPS_FOR = bench
bench: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTICKROW_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	@ran=0; for b in $$(ls $(BUILD)/bench/bench_* | grep -v '/bench_ratios$$') $(BUILD)/bench/bench_ratios; do \
		[ -x "$$b" ] || continue; \
		[ -n "$$("$$b" $(BENCH_ARGS) --benchmark_list_tests 2>/dev/null)" ] || continue; \
		ran=1; echo "== $$b"; "$$b" $(BENCH_ARGS) || exit 1; \
	done; [ $$ran = 1 ] || { echo "No benchmark matches '$(BENCH_ARGS)'; list them with $(BUILD)/bench/bench_<name> --benchmark_list_tests" >&2; exit 1; }

# Builds the libFuzzer targets with clang. Run one with
#   build-fuzz/fuzz/fuzz_<name> -max_total_time=60 -dict=fuzz/dict/<name>.dict fuzz/corpus/<name>
fuzz: DEPS_FOR = fuzz
fuzz: deps
	@command -v clang++ >/dev/null && [ -n "$$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null | grep /)" ] || \
		{ echo "Fuzzing needs clang and libFuzzer. Install them with:" >&2; \
		  echo "  sudo apt-get install -y clang libclang-rt-dev" >&2; exit 1; }
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DTICKROW_FUZZ=ON -DTICKROW_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	@find $(FUZZ_BUILD)/fuzz -maxdepth 1 -type f -executable -name 'fuzz_*'

# Each fuzz target for FUZZ_SECONDS on its seed corpus and dictionary (CI runs this when clang
# is there).
FUZZ_SECONDS ?= 30
fuzz-smoke: fuzz
	@bash scripts/fuzz-smoke $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(THREAD_BUILD) $(FUZZ_BUILD) $(SHARED_BUILD) $(PACKAGE_BUILD)
