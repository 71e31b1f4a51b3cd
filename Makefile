# Two commands for a fresh Debian 12 machine: `make run` and `make test`.
.PHONY: run test bench deps release asan clean

JOBS ?= $(shell nproc)
RUN_DIR := run/ZEPHRA_LUND

deps:
	@bash scripts/install-deps.sh

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

run: release
	@mkdir -p $(RUN_DIR)
	@[ -e $(RUN_DIR)/ZEPHRA_LUND.IN ] || cp data/ZEPHRA_LUND.IN $(RUN_DIR)/ZEPHRA_LUND.IN
	@cd $(RUN_DIR) && exec ../../build/release/src/shell/zephra_lund

test: asan
	@ctest --preset asan -j $(JOBS)

bench: release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf build
