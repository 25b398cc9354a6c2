# Thin wrapper over CMake; every build tree lives under build/.
JOBS ?= $(shell nproc)
RELEASE := build/release
SANITIZE := build/sanitize
FUZZ := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := record_reader number_reader settings_reader help_file_reader key_decoder
CONFIGURE = cmake -S . -G Ninja -Wno-dev
PREFIX ?= /usr/local
MANIFEST := $(RELEASE)/install_manifest.txt

.PHONY: all run test bench mutants fuzz fuzz-build install uninstall clean
.PHONY: $(addprefix fuzz-,$(FUZZ_TARGETS))

all:
	@test -f $(RELEASE)/build.ninja || $(CONFIGURE) -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE) -j $(JOBS) --target tkrx
	install -m 755 $(RELEASE)/tkrx build/tkrx
	install -m 644 $(RELEASE)/TKRX.HLP build/TKRX.HLP

run: all
	@sh examples/run_example.sh build/tkrx build/example

# The end-to-end cases that skip (a tool or a locale that is not here) are listed after the
# run with their reasons, from the log of the run; ctest lists the unit tests that skip.
test:
	@test -f $(SANITIZE)/build.ninja || $(CONFIGURE) -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DTKRX_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE) -j $(JOBS)
	@cd $(SANITIZE) && { ctest --output-on-failure -j $(JOBS); status=$$?; \
	  sed -n "s/^test_[^ ]* (\([^ ]*\))\(.*\) \.\.\. skipped '\(.*\)'$$/  \1\2: \3/p" \
	    Testing/Temporary/LastTest.log | sort -u \
	    | awk 'NR == 1 { print "Skipped cases, and why:" } { print }'; \
	  exit $$status; }

bench:
	@test -f $(RELEASE)/build.ninja || $(CONFIGURE) -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE) -j $(JOBS) --target tkrx tkrx_quote_report tkrx_write_floor tkrx_peak_memory tkrx_export_floor tkrx_history_file
	python3 bench/run_bench.py $(RELEASE)

# Each one-line fault of tests/planted_faults.txt in a scratch copy of the tree, built with the
# sanitizers; status 1 when a test misses one or a row no longer matches its file.
mutants:
	python3 tests/run_planted_faults.py --jobs $(JOBS)

# Each target runs FUZZ_SECONDS on a scratch copy of its seed corpus (make -j runs them at
# once), its output in build/fuzz/TARGET.log and what crashes it in build/fuzz/findings. The
# targets work in a directory of their own, so every path handed to them is absolute.
fuzz: $(addprefix fuzz-,$(FUZZ_TARGETS))

fuzz-build:
	@test -f $(FUZZ)/build.ninja || CC=clang CXX=clang++ $(CONFIGURE) -B $(FUZZ) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTKRX_FUZZ=ON >/dev/null
	cmake --build $(FUZZ) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

$(addprefix fuzz-,$(FUZZ_TARGETS)): fuzz-%: fuzz-build
	rm -rf $(FUZZ)/corpus/$* && mkdir -p $(FUZZ)/corpus/$* $(FUZZ)/findings
	cp fuzz/corpus/$*/* $(FUZZ)/corpus/$*/
	$(FUZZ)/fuzz/fuzz_$* -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	  -artifact_prefix=$(CURDIR)/$(FUZZ)/findings/$*- $(CURDIR)/$(FUZZ)/corpus/$* \
	  >$(FUZZ)/$*.log 2>&1 || { tail -n 60 $(FUZZ)/$*.log; exit 1; }
	@echo "$*: $$(grep -h number_of_executed_units $(FUZZ)/$*.log | tr -s ' ' | cut -d' ' -f2)" \
	  "runs, no finding"

# PREFIX and DESTDIR as every make install takes them.
install: all
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)"

# Removes what the last make install from this tree put in place, then the directories that
# are the program's own (share/tkrx, share/doc/tkrx), and says each; run again, it says it has
# no record. The manifest names the files without DESTDIR: give the same DESTDIR as to make
# install. A PREFIX given here that is not the last install's removes nothing.
uninstall:
	@if [ ! -f $(MANIFEST) ]; then \
	  echo "make uninstall: no record of an install: $(MANIFEST) is not there" \
	    "(make install writes it, make clean removes it)"; \
	  exit 0; \
	fi; \
	last=$$(sed -n 's|/bin/tkrx$$||p' $(MANIFEST)); \
	case "$(origin PREFIX)" in command*|environment*) \
	  if [ "$$last" != "$(PREFIX)" ]; then \
	    echo "make uninstall: the last make install went to $$last, not to $(PREFIX)" \
	      "($(MANIFEST)): nothing removed"; \
	    exit 2; \
	  fi;; \
	esac; \
	while IFS= read -r file || [ -n "$$file" ]; do \
	  if [ -e "$(DESTDIR)$$file" ] || [ -L "$(DESTDIR)$$file" ]; then \
	    rm -f -- "$(DESTDIR)$$file" && echo "removed $(DESTDIR)$$file" || exit; \
	  else \
	    echo "not there: $(DESTDIR)$$file"; \
	  fi; \
	done < $(MANIFEST) && \
	sed 's|^|$(DESTDIR)|; s|/[^/]*$$||' $(MANIFEST) | sort -ru | grep -E '/tkrx(/examples)?$$' \
	  | while IFS= read -r dir; do \
	      if [ -d "$$dir" ]; then \
	        rmdir --ignore-fail-on-non-empty -- "$$dir" || exit; \
	        [ -d "$$dir" ] || echo "removed $$dir/"; \
	      fi; \
	    done && \
	rm -f $(MANIFEST)

clean:
	rm -rf build
