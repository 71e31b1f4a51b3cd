# Two commands for a fresh Debian 12 machine: `make run` and `make test`.
# `make package` builds the Debian package dist/zephra-lund_<version>_amd64.deb;
# `make windows` the Windows zip and installer in dist/.
.PHONY: run test bench deps deps-run deps-package release asan package windows-build windows clean fuzz monkey

JOBS ?= $(shell nproc)
RUN_DIR := run/ZEPHRA_LUND

# Every package the tree needs; `make run` installs only what building and running
# the two programs needs, `make package` that and the packaging tools.
deps:
	@bash scripts/install-deps.sh

deps-run:
	@bash scripts/install-deps.sh run

deps-package:
	@bash scripts/install-deps.sh run package

# The release tree with its tests and benchmarks. `make run` and `make package` (but
# for `make test`) configure it without them, whose libraries they do not install.
RELEASE_WITH_TESTS := -DZL_BUILD_TESTS=ON -DZL_BUILD_BENCHMARKS=ON
RELEASE_PROGRAMS_ONLY := -DZL_BUILD_TESTS=OFF -DZL_BUILD_BENCHMARKS=OFF

release: deps
	@cmake --preset release $(RELEASE_WITH_TESTS) >/dev/null
	@cmake --build --preset release -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# The Windows programs, cross-built with mingw-w64 (their tests run under Wine).
windows-build: deps
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows -j $(JOBS)

# dist/zephra_lund-<version>-win64.zip and dist/zephra_lund-<version>-setup.exe.
windows: windows-build
	@mkdir -p dist
	@cp build/windows/dist/zephra_lund-*-win64.zip build/windows/dist/zephra_lund-*-setup.exe dist/
	@ls -l dist/zephra_lund-*-win64.zip dist/zephra_lund-*-setup.exe

# Only the two programs are built for it, not the tests and benchmarks of the tree.
run: deps-run
	@cmake --preset release $(RELEASE_PROGRAMS_ONLY) >/dev/null
	@cmake --build --preset release -j $(JOBS) --target zephra_lund zephra_lund_batch
	@mkdir -p $(RUN_DIR)
	@[ -e $(RUN_DIR)/ZEPHRA_LUND.IN ] || cp data/ZEPHRA_LUND.IN $(RUN_DIR)/ZEPHRA_LUND.IN
	@cd $(RUN_DIR) && exec ../../build/release/src/shell/zephra_lund

# The package from the release preset: only the programs and the packaging files
# are built for it (the rest of the release tree is not needed), then cpack.
ifeq ($(filter test,$(MAKECMDGOALS)),)
PACKAGE_DEPS := deps-package
PACKAGE_TREE := $(RELEASE_PROGRAMS_ONLY)
else
PACKAGE_DEPS := deps
PACKAGE_TREE := $(RELEASE_WITH_TESTS)
endif

package: $(PACKAGE_DEPS)
	@cmake --preset release $(PACKAGE_TREE) >/dev/null
	@cmake --build --preset release -j $(JOBS) --target zephra_lund zephra_lund_batch zl_packaging
	@rm -rf build/release/package
	@cd build/release && cpack -G DEB
	@mkdir -p dist
	@cp build/release/package/*.deb dist/
	@echo "Package: dist/$$(cd build/release/package && ls *.deb)"

# The package tests (label package) check the package of their own build tree, which
# a ctest fixture makes with cpack: here the release tree's, the package that
# `make package` copies to dist/, so the asan suite leaves them out. The Windows suite
# counts the runs that Wine's loader spoiled and that were made again
# (tests/wine/wine_run.sh). A failing test prints its output. After the suites, each
# fuzz target runs for a short time (TEST_FUZZ_SECONDS, 25), so that a new parser bug
# shows at once.
WINE_RERUNS := build/windows/wine/loader-reruns

test: asan package windows-build
	@ctest --preset asan -j $(JOBS) -LE package --output-on-failure
	@ctest --test-dir build/release -L package -j $(JOBS) --output-on-failure
	@rm -f $(WINE_RERUNS)
	@ctest --preset windows -j $(JOBS) --output-on-failure
	@echo "Wine loader failures run again: $$(cat $(WINE_RERUNS) 2>/dev/null | wc -l)"
	@FUZZ_SECONDS=$(TEST_FUZZ_SECONDS) bash scripts/fuzz.sh

TEST_FUZZ_SECONDS ?= 25
FUZZ_SECONDS ?= 60
MONKEY_ACTIONS ?= 1000

# Each libFuzzer target for FUZZ_SECONDS on one core, then the monkey test with a
# seed of its own for MONKEY_ACTIONS actions; fails on any finding.
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh
	@$(MAKE) --no-print-directory monkey

# The monkey test of the sanitizer build with a seed from the clock (printed; give
# MONKEY_SEED=<seed> to replay one). `make test` runs it with a fixed seed.
monkey: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target zephra_lund zephra_lund_batch
	@MONKEY_SEED=$${MONKEY_SEED:-$$(( $$(date +%s%N) % 1000000000 ))} \
	  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  bash tests/e2e/monkey_e2e.sh build/asan/src/shell/zephra_lund \
	    build/asan/tools/batch/zephra_lund_batch data/ZEPHRA_LUND.IN $(MONKEY_ACTIONS)

bench: release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf build dist
