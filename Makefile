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
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
check: deps
	cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVEMTRAX_SANITIZE=ON
	cmake --build $(CHECK_BUILD) -j $(JOBS)
	cd $(CHECK_BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

bench: build
	@if [ -d $(BUILD)/bench ]; then \
	  for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done; \
	else echo "no benchmarks yet"; fi

# libFuzzer targets, built with clang; each runs FUZZ_SECONDS, starting from its seeds in fuzz/seeds/.
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMTRAX_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for f in $(FUZZ_BUILD)/fuzz/fuzz_*; do [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); echo "== $$f"; mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  seeds=; [ -d fuzz/seeds/$$name ] && seeds=fuzz/seeds/$$name; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -timeout=10 $(FUZZ_BUILD)/corpus/$$name $$seeds || exit 1; done

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(FUZZ_BUILD)
