# Thin wrapper over CMake; every build tree lives under build/.
JOBS ?= $(shell nproc)
RELEASE := build/release
SANITIZE := build/sanitize
CONFIGURE = cmake -S . -G Ninja -Wno-dev
PREFIX ?= /usr/local
MANIFEST := $(RELEASE)/install_manifest.txt

.PHONY: all run test bench install uninstall clean

all:
	@test -f $(RELEASE)/build.ninja || $(CONFIGURE) -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE) -j $(JOBS) --target tkrx
	install -m 755 $(RELEASE)/tkrx build/tkrx
	install -m 644 $(RELEASE)/TKRX.HLP build/TKRX.HLP

run: all
	@sh examples/run_example.sh build/tkrx

test:
	@test -f $(SANITIZE)/build.ninja || $(CONFIGURE) -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DTKRX_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)

bench:
	@test -f $(RELEASE)/build.ninja || $(CONFIGURE) -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE) -j $(JOBS) --target tkrx tkrx_bench
	$(RELEASE)/tkrx_bench

# PREFIX and DESTDIR as every make install takes them.
install: all
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)"

# Removes what the last make install from this tree put in place, then its own directories.
# The manifest names the files without DESTDIR: give the same DESTDIR as to make install.
uninstall:
	@test -f $(MANIFEST) || { echo "make uninstall: nothing installed from this tree" >&2; exit 1; }
	sed 's|^|$(DESTDIR)|' $(MANIFEST) | xargs -r -d '\n' rm -f --
	sed 's|^|$(DESTDIR)|; s|/[^/]*$$||' $(MANIFEST) | sort -ru | grep -E '/tkrx(/examples)?$$' \
	  | xargs -r -d '\n' rmdir --ignore-fail-on-non-empty --
	rm -f $(MANIFEST)

clean:
	rm -rf build
