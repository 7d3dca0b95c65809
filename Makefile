# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: deps build run test bench fuzz web install clean
deps:
	bash scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/orvante

test: build
	ctest --preset default
	bash scripts/run-fuzz 20

bench: build
	for b in build/bench/bench_*; do $$b; done

fuzz: deps
	bash scripts/run-fuzz 60

install: build
	cmake --install build

clean:
	rm -rf build build-fuzz build-web
