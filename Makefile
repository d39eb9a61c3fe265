# The two everyday commands: `make test` and `make run`. Both install what is
# missing first, then configure and build with CMake.
BUILD      ?= build
BUILD_SAN  ?= build-san
BUILD_FUZZ ?= build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Warnings are errors in CI (CI=true), where a new one must not land.
WERROR     ?= $(if $(CI),ON,OFF)
# Seconds of the random user in `make sanitize` (`make test` gives it 3).
ALEATOIRE_SECONDS ?= 3

.PHONY: deps configure build test run bench package sanitize fuzz clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=$(WERROR) >/dev/null

# With Ninja the moc step of the window library does not rerun when a
# configure run adds window files to it; its own checks are per file and
# cheap, so it is made to run every time.
build: configure
	@rm -f $(BUILD)/korvane_ui_autogen/timestamp
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Korvane in the current directory, where it reads and writes prefkor.txt
# and writes korvane.kvx.
run: build
	@$(BUILD)/bin/korvane

bench: build
	@$(BUILD)/bench/korvane-bench
	@QT_QPA_PLATFORM=offscreen $(BUILD)/bench/korvane-bench-ui

# The Debian package korvane_<version>_<arch>.deb, built by CPack and copied
# here: `sudo apt install ./korvane_*.deb`.
package: build
	@cd $(BUILD) && cpack -G DEB
	@cp $(BUILD)/korvane_*.deb .

# Every test, the windows' included, under AddressSanitizer +
# UndefinedBehaviorSanitizer. Qt's libraries are not instrumented: ASan still
# watches their heap through its allocator, and at exit their leaks, yet no
# report has come from inside Qt, so no report is suppressed.
sanitize: deps
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_BENCH=OFF -DKORVANE_UI=ON -DKORVANE_WERROR=$(WERROR) >/dev/null
	@rm -f $(BUILD_SAN)/korvane_ui_autogen/timestamp
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@cd $(BUILD_SAN) && KORVANE_DUREE=$(ALEATOIRE_SECONDS) ctest --output-on-failure -j $(JOBS)

# The formula fuzzer (clang-14 libFuzzer + ASan + UBSan), FUZZ_SECONDS long.
fuzz: deps
	@CXX=clang++-14 CC=clang-14 cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	   -DKORVANE_FUZZ=ON -DKORVANE_TESTS=OFF -DKORVANE_BENCH=OFF -DKORVANE_UI=OFF >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_formule
	@mkdir -p $(BUILD_FUZZ)/corpus && \
	 $(BUILD_FUZZ)/fuzz/fuzz_formule -max_total_time=$(FUZZ_SECONDS) -max_len=300 -timeout=10 \
	   -print_final_stats=1 $(BUILD_FUZZ)/corpus fuzz/corpus

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ)
