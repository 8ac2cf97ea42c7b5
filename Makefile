# Vemtrax: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD       ?= build
CHECK_BUILD ?= build-check
FUZZ_BUILD  ?= build-fuzz
PREFIX      ?= /usr/local
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 120

PACKAGES := $(shell sed -e 's/\#.*//' packages.txt)

.PHONY: all deps configure build run test check bench fuzz fonts install clean

all: build

# Installs whatever Debian package of packages.txt is missing (as root, or through sudo).
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/vemtrax

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Draws the shipped fonts under fonts/ anew from the outline font; the same bytes every time.
fonts: build
	$(BUILD)/tools/fontmaker/vemtrax-fontmaker fonts

# The program, its tools, the fonts, the samples and the manual pages under PREFIX. The
# program finds its fonts from where it lies (PREFIX/bin -> PREFIX/share/vemtrax), so an
# up-to-date build is installed as it is, for any prefix.
# The last line says how to read the manual pages when man does not search PREFIX/share/man.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	@pages=$$(realpath -m "$(PREFIX)/share/man"); \
	if ! manpath 2>/dev/null | tr ':' '\n' | grep -qxF "$$pages"; then \
	  echo "The manual pages are in $$pages, which man does not search: add it to MANPATH" \
	       "(export MANPATH=$$pages:) or read them with man -l $$pages/man1/vemtrax.1"; \
	fi

# Fontconfig's memory, kept for the process's life, is no leak of ours.
SANITIZER_ENV := LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1

# Every test again (the unit tests and the end-to-end ones) under AddressSanitizer and
# UndefinedBehaviorSanitizer.
check: deps
	cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVEMTRAX_SANITIZE=ON
	cmake --build $(CHECK_BUILD) -j $(JOBS)
	cd $(CHECK_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -L 'unit|e2e'

bench: build
	@if [ -d $(BUILD)/bench ]; then \
	  for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done; \
	else echo "no benchmarks yet"; fi

# libFuzzer targets, built with clang; each runs FUZZ_SECONDS, starting from its seeds in
# fuzz/seeds/, with the options of fuzz/NAME.options if there are any; findings are written to
# $(FUZZ_BUILD)/findings/.
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMTRAX_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@mkdir -p $(FUZZ_BUILD)/findings
	@for f in $(FUZZ_BUILD)/fuzz/fuzz_*; do [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); echo "== $$f"; mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  seeds=; [ -d fuzz/seeds/$$name ] && seeds=fuzz/seeds/$$name; \
	  options=; [ -f fuzz/$$name.options ] && options=$$(cat fuzz/$$name.options); \
	  $(SANITIZER_ENV) "$$f" -max_total_time=$(FUZZ_SECONDS) -timeout=10 $$options \
	    -artifact_prefix=$(CURDIR)/$(FUZZ_BUILD)/findings/$$name- $(FUZZ_BUILD)/corpus/$$name $$seeds || exit 1; done

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(FUZZ_BUILD)
