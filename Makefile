# Thin wrapper over CMake; every build tree lives under build/.
JOBS ?= $(shell nproc)
RELEASE := build/release
SANITIZE := build/sanitize
CONFIGURE = cmake -S . -G Ninja -Wno-dev

.PHONY: all run test bench clean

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
	cmake --build $(RELEASE) -j $(JOBS) --target tkrx tkrx_quote_report tkrx_write_floor tkrx_peak_memory
	python3 bench/run_bench.py $(RELEASE)

clean:
	rm -rf build
