# SPDX-License-Identifier: GPL-3.0-or-later
# The two everyday commands: `make test` and `make run`. Both install what is
# missing first, then configure and build with CMake.
BUILD      ?= build
BUILD_SAN  ?= build-san
BUILD_FUZZ ?= build-fuzz
BUILD_CLANG ?= build-clang
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Warnings are errors in CI (CI=true), where a new one must not land.
WERROR     ?= $(if $(CI),ON,OFF)
# Seconds of the random user in `make sanitize` (`make test` gives it 3).
ALEATOIRE_SECONDS ?= 3

.PHONY: deps configure build test run bench package sanitize fuzz clang clean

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
# here: `apt install ./korvane_*.deb`, as root.
package: build
	@cd $(BUILD) && cpack -G DEB
	@cp $(BUILD)/korvane_*.deb .

# Every test, the windows' included, under AddressSanitizer +
# UndefinedBehaviorSanitizer. Qt's libraries are not instrumented: ASan still
# watches their heap through its allocator, and at exit their leaks, yet no
# report has come from inside Qt, so no report is suppressed. -O1, as
# AddressSanitizer advises, the checks of Debug kept: at -O0 Eigen's
# eigenvalues made one pole-view computation of the random user take over
# its 5 s limit.
sanitize: deps
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DKORVANE_SANITIZE=ON -DKORVANE_BENCH=OFF -DKORVANE_UI=ON -DKORVANE_WERROR=$(WERROR) >/dev/null
	@rm -f $(BUILD_SAN)/korvane_ui_autogen/timestamp
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@cd $(BUILD_SAN) && KORVANE_DUREE=$(ALEATOIRE_SECONDS) ctest --output-on-failure -j $(JOBS)

# The program, the batch program and the windows built with clang too, its
# warnings as errors: it sees some that g++ does not (-Wshadow of a nested
# type's parameter by a field of the enclosing class).
clang: deps
	@CXX=clang++-14 CC=clang-14 cmake -S . -B $(BUILD_CLANG) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=ON -DKORVANE_TESTS=OFF -DKORVANE_BENCH=OFF >/dev/null
	@rm -f $(BUILD_CLANG)/korvane_ui_autogen/timestamp
	@cmake --build $(BUILD_CLANG) -j $(JOBS)

# Every fuzz target (clang-14 libFuzzer + ASan + UBSan), FUZZ_SECONDS each,
# one after the other; a finding stops the run, its input left in
# $(BUILD_FUZZ)/trouvailles/. Each grows its corpus in $(BUILD_FUZZ)/corpus_<target>
# from the seeds in fuzz/corpus_<target>. -O1 as libFuzzer advises: several
# times the runs of -O0 in the same time, the checks of Debug kept.
FUZZ_CIBLES ?= formule calcul preferences options_batch code_page etude
# The longest input each target is given: the preferences file's lines pass
# the reader's 16 KiB buffer; the computation's twelve lines hold up to 255 bytes each.
fuzz_longueur_formule       = 300
fuzz_longueur_calcul        = 4096
fuzz_longueur_preferences   = 40000
fuzz_longueur_options_batch = 2048
fuzz_longueur_code_page     = 1024
fuzz_longueur_etude         = 8192

define lance_fuzz
	@echo "== fuzz_$(1), $(FUZZ_SECONDS) s"
	@mkdir -p $(BUILD_FUZZ)/corpus_$(1) $(BUILD_FUZZ)/trouvailles
	@$(BUILD_FUZZ)/fuzz/fuzz_$(1) -max_total_time=$(FUZZ_SECONDS) -max_len=$(fuzz_longueur_$(1)) -timeout=10 \
	   -print_final_stats=1 -artifact_prefix=$(BUILD_FUZZ)/trouvailles/$(1)- \
	   $(BUILD_FUZZ)/corpus_$(1) fuzz/corpus_$(1)

endef

fuzz: deps
	@CXX=clang++-14 CC=clang-14 cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
	   -DKORVANE_FUZZ=ON -DKORVANE_TESTS=OFF -DKORVANE_BENCH=OFF -DKORVANE_UI=OFF >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_CIBLES))
	$(foreach c,$(FUZZ_CIBLES),$(call lance_fuzz,$(c)))

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ) $(BUILD_CLANG)
