#!/usr/bin/env bash
# The project's one entry point: ./dev.sh run | test | check [regex] | bench | fuzz [seconds] | gallery [dir] | deb [twice] | deps
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)

# Debian packages the build, the tests and the benchmarks need.
packages=(build-essential cmake ninja-build clang libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev libfontconfig-dev libx11-dev libxrandr-dev libxinerama-dev
  libxtst-dev libcups2-dev fonts-liberation fonts-dejavu-core xvfb x11-utils poppler-utils openbox scdoc man-db xdg-utils xclip
  libharfbuzz-dev libfribidi-dev fonts-wqy-microhei
  libatk1.0-dev libatk-bridge2.0-dev libdbus-1-dev libsystemd-dev at-spi2-core dbus libglib2.0-bin xdotool xdg-desktop-portal xdg-desktop-portal-gtk python3-pyatspi python3-gi
  libwayland-dev wayland-protocols libxkbcommon-dev xkb-data sway weston wayland-utils wtype grim wl-clipboard)

deps() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "missing packages (install them as root): ${missing[*]}" >&2
    exit 1
  fi
}

# What the print benchmark compares with (paps, enscript | ps2pdf): installed for `bench` when
# missing and possible; otherwise the benchmark skips that comparison and says so.
bench_tools() {
  local missing=()
  command -v paps >/dev/null 2>&1 || missing+=(paps)
  command -v enscript >/dev/null 2>&1 || missing+=(enscript)
  command -v ps2pdf >/dev/null 2>&1 || missing+=(ghostscript)
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing for the print benchmark: ${missing[*]}"
    if DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
      { DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null 2>&1 &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1; }; then
      return 0
    fi
  fi
  echo "bench: ${missing[*]} cannot be installed: the print benchmark skips its comparison with them"
}

configure() { # dir, extra cmake args...
  local dir=$1; shift
  # ccache, where installed, keeps rebuilds of other checkouts of the tree short.
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
    set -- -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
  fi
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" ${TVX_TARGETS:+--target $TVX_TARGETS}
}

test_build() {
  CC=clang CXX=clang++ configure build/test -DCMAKE_BUILD_TYPE=Debug -DTVX_WERROR=ON \
    -DTVX_SANITIZE=ON -DTVX_FUZZ=ON
}

# The test programs (tvx_<folder>_tests) with a test whose name (Suite.Name) matches the regex;
# none when no test source has one.
matching_test_programs() { # regex
  local dir names
  for dir in tests/*/; do
    dir=${dir%/}
    case ${dir#tests/} in fuzz | bench | fixtures | support) continue ;; esac
    names=$(find "$dir" -name '*_test.cpp' -print0 |
      xargs -0 -r sed -nE 's/^\s*TEST(_F|_P)?\(\s*(\w+)\s*,\s*(\w+)\s*\).*/\2.\3/p')
    grep -Eq -- "$1" <<<"$names" && echo "tvx_${dir#tests/}_tests"
  done
  return 0
}

# The edit-run loop: the test build, only the programs that hold matching tests (everything when
# no regex is given or no test source matches), then those tests.
check() { # [regex]
  local regex=${1:-} targets=""
  [ -n "$regex" ] && targets=$(matching_test_programs "$regex" | tr '\n' ' ')
  TVX_TARGETS=${targets:+"tvxdlg32 tvxdlg $targets"} test_build
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=print_suppressions=0
  ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 600 ${regex:+-R "$regex"}
}

release_build() {
  configure build/release -DCMAKE_BUILD_TYPE=Release -DTVX_BENCH=ON -DTVX_TESTS=ON
}

# A release build without tests, installed into a temporary prefix by tests/install/check.sh.
install_check() {
  configure build/install -DCMAKE_BUILD_TYPE=Release -DTVX_TESTS=OFF
  tests/install/check.sh build/install
}

# The Debian packages, built from a copy of the tree (dpkg-buildpackage writes beside the source),
# checked by lintian; with "twice", built again in the same place and compared byte for byte.
deb_packages=(debhelper dpkg-dev fakeroot lintian)
debs() { # [twice]
  local missing=() p
  for p in "${deb_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    [ "$(id -u)" -eq 0 ] || { echo "missing packages (install them as root): ${missing[*]}" >&2; exit 1; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
  local work out=build/deb round
  work=$(mktemp -d)
  rm -rf "$out" && mkdir -p "$out"
  for round in 1 ${1:+2}; do
    rm -rf "$work/src" && mkdir -p "$work/src"
    git ls-files -z | xargs -0 cp --parents -t "$work/src"
    (cd "$work/src" && dpkg-buildpackage -us -uc -b >"$work/build-$round.log" 2>&1) ||
      { tail -n 15 "$work/build-$round.log" | cut -c1-300; rm -rf "$work"; return 1; }
    mkdir -p "$work/round-$round" && mv "$work"/*.deb "$work/round-$round/"
    rm -f "$work"/*.buildinfo "$work"/*.changes
  done
  cp "$work"/round-1/*.deb "$out/"
  if [ -n "${1:-}" ]; then
    (cd "$work/round-1" && sha256sum *.deb) >"$work/sums"
    if ! (cd "$work/round-2" && sha256sum -c --quiet "$work/sums"); then
      echo "the packages of two builds differ; the files that differ:" >&2
      for deb in "$work"/round-1/*.deb; do
        dpkg-deb -R "$deb" "$work/a/$(basename "$deb")" && dpkg-deb -R "$work/round-2/$(basename "$deb")" "$work/b/$(basename "$deb")"
      done
      diff -rq "$work/a" "$work/b" | sed "s|$work/||g" >&2
      rm -rf "$work"
      return 1
    fi
    echo "two builds gave identical packages"
  fi
  lintian --fail-on error "$out"/*.deb
  # What a host developer gets from the three packages: unpacked, the sample host builds and runs.
  local deb
  for deb in "$out"/libtvxdlg32-1_*.deb "$out"/libtvxdlg32-dev_*.deb "$out"/tvxdlg_*.deb; do
    dpkg-deb -x "$deb" "$work/root"
  done
  tests/install/check.sh --prefix "$work/root/usr"
  rm -rf "$work"
  ls "$out"
}

run_fuzzers() { # seconds per target
  local secs=$1 corpus
  for f in build/test/tests/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    corpus="build/test/fuzz-corpus/$(basename "$f")"
    mkdir -p "$corpus"
    seeds="tests/fuzz/seeds/$(basename "$f" | sed 's/^fuzz_//')"
    [ -d "$seeds" ] || seeds=""
    echo "fuzzing $(basename "$f") for ${secs}s"
    "$f" -max_total_time="$secs" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" $seeds 2>&1 | tail -n 2
  done
}

verb=${1:-help}; shift || true
case "$verb" in
  deps) deps ;;
  test)
    deps
    test_build
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=print_suppressions=0
    ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 600
    run_fuzzers "${TVX_FUZZ_SMOKE_SECONDS:-5}"
    install_check
    debs twice
    ;;
  check)
    deps
    check "${1:-}"
    ;;
  bench)
    deps
    bench_tools
    release_build
    for b in build/release/tests/bench/bench_*; do [ -x "$b" ] && "$b"; done
    [ -x tests/bench/startup.sh ] && tests/bench/startup.sh build/release || true
    [ -x tests/bench/wayland_startup.sh ] && tests/bench/wayland_startup.sh build/release || true
    ;;
  fuzz)
    deps
    test_build
    run_fuzzers "${1:-300}"
    ;;
  deb) debs "${1:-}" ;;
  gallery)
    deps
    TVX_TARGETS="tvxdlg32 tvxdlg" release_build
    dir=${1:-gallery}
    build/release/tvxdlg gallery "$dir"
    ;;
  run)
    deps
    # Only what it runs: the library and the two programs (the tests and benchmarks wait for
    # `./dev.sh bench`).
    echo "building the library, the demo host and tvxdlg in build/release"
    TVX_TARGETS="tvxdlg32 demo-host tvxdlg" release_build
    export TVX_SETTINGS=${TVX_SETTINGS:-$root/examples/settings.ini}
    if [ -n "${DISPLAY:-}" ] && [ -x build/release/demo-host ]; then
      exec build/release/demo-host
    else
      build/release/tvxdlg gallery gallery
      echo "no display: the gallery of every dialog is in $root/gallery"
    fi
    ;;
  *) echo "usage: ./dev.sh run | test | check [regex] | bench | fuzz [seconds] | gallery [dir] | deb [twice] | deps" >&2; exit 2 ;;
esac
