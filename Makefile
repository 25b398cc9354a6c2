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

.PHONY: all run test bench fuzz fuzz-build install uninstall clean
.PHONY: $(addprefix fuzz-,$(FUZZ_TARGETS))

all:
	@test -f $(RELEASE)/build.ninja || $(CONFIGURE) -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE) -j $(JOBS) --target tkrx
	install -m 755 $(RELEASE)/tkrx build/tkrx
	install -m 644 $(RELEASE)/TKRX.HLP build/TKRX.HLP

run: all
	@sh examples/run_example.sh build/tkrx build/example

test:
	@test -f $(SANITIZE)/build.ninja || $(CONFIGURE) -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DTKRX_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)

bench:
	@test -f $(RELEASE)/build.ninja || $(CONFIGURE) -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE) -j $(JOBS) --target tkrx tkrx_quote_report tkrx_write_floor tkrx_peak_memory tkrx_export_floor
	python3 bench/run_bench.py $(RELEASE)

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
# are the program's own (share/tkrx, share/doc/tkrx); run again, it finds nothing to do. The
# manifest names the files without DESTDIR: give the same DESTDIR as to make install.
uninstall:
	@test ! -f $(MANIFEST) || { \
	  sed 's|^|$(DESTDIR)|' $(MANIFEST) | xargs -r -d '\n' rm -f -- && \
	  sed 's|^|$(DESTDIR)|; s|/[^/]*$$||' $(MANIFEST) | sort -ru | grep -E '/tkrx(/examples)?$$' \
	    | while IFS= read -r dir; do \
	        if [ -d "$$dir" ]; then rmdir --ignore-fail-on-non-empty -- "$$dir" || exit; fi; \
	      done && \
	  rm -f $(MANIFEST); }

clean:
	rm -rf build
