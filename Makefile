# The commands of the project. Each installs missing Debian packages first.
#   make play   build the game and its content (release preset) and run it (extra options: make play ARGS="--headless --frames 600")
#   make test   build everything of the sanitizer preset and run every test (the fuzz programs over their inputs too)
#   make bench  build everything of the release preset and run every benchmark
#   make bench-pgo  the same with the release preset optimised by the soak's execution profile (scripts/pgo.sh)
#   make fuzz   build the fuzz programs with coverage and fuzz each for FUZZ_SECONDS (default 60)
#   make soak   build the release preset and let an automated player play battles for MINUTES (default 10)
SHELL := /bin/bash
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60
MINUTES ?= 10
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: play test deps build-game build-release build-asan bench bench-pgo soak fuzz clean

deps:
	@bash scripts/install-deps.sh

# Only what playing needs: the game builds its content first. Tests and benchmarks are left to
# `make test` and `make bench`.
build-game: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target wv

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

play: build-game
	./build/release/game/wv $(ARGS)

test: build-asan
	bash scripts/run-tests.sh build/asan

# Every benchmark program of one build folder.
run-benches = @for b in $(1)/bench/bench_*; do echo "== $$b"; SDL_VIDEODRIVER=$${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy} WV_CONTENT_DIR=$${WV_CONTENT_DIR:-$(CURDIR)/$(1)/game/content} "$$b"; done

bench: build-release
	$(call run-benches,build/release)

bench-pgo: deps
	JOBS=$(JOBS) bash scripts/pgo.sh
	$(call run-benches,build/release-pgo)

soak: build-release
	SDL_VIDEODRIVER=$${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy} WV_CONTENT_DIR=$${WV_CONTENT_DIR:-$(CURDIR)/build/release/game/content} ./build/release/bench/wv-soak --minutes $(MINUTES)

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target wv_fuzz_all wv_content
	bash fuzz/run-fuzz.sh build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
