# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-native test-asan bench fuzz web test-web install deb clean lessons
deps:
	bash scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/orvante

# Every test: the native suite (units, headless end-to-end scripts, the window under Xvfb),
# each fuzz target on its committed seeds for a fixed count, the Debian package (built, checked,
# installed into a bare Debian 12 as root), and the browser page.
test: test-native test-web

test-native: build
	ctest --preset default
	bash scripts/run-fuzz --runs 4000
	JOBS=$(JOBS) bash tests/package/deb.sh build/package-test

# The native suite (units, end-to-end scripts, the window under Xvfb) built with the address
# and undefined-behaviour sanitizers, in build-asan/.
test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: build
	for b in build/bench/bench_*; do $$b; done

# Open-ended: each fuzz target for 60 s on the corpus earlier runs grew (build-fuzz/corpus/).
fuzz: deps
	bash scripts/run-fuzz 60

# The browser page: build-web/site/ holds static files any web server serves. The preset
# names Debian's Emscripten toolchain and the NODE_PATH through which its emcc finds acorn.
web:
	bash scripts/install-deps --web
	cmake --preset web
	cmake --build --preset web -j $(JOBS)
	@echo "The page: build-web/site/  (try it: python3 -m http.server -d build-web/site)"

# The page in Debian's chromium, and the worst-case picture in wasm; a shared link is compared
# with the desktop program (build/).
test-web: web build
	timeout 1800 bash tests/web/run

# Rewrites lessons/ from the generator (tools/lessons/lesson_book.cpp); the test suite fails
# while the committed files differ from what it writes.
lessons: build
	./build/make_lessons lessons

install: build
	cmake --install build

# The Debian package, build/orvante_VERSION_ARCH.deb (debian/, built by dpkg-buildpackage).
deb: deps
	JOBS=$(JOBS) bash scripts/make-deb build

clean:
	rm -rf build build-dev build-asan build-fuzz build-web
