#!/usr/bin/env bash
# The project's one entry point: ./dev.sh run | test | bench | fuzz [seconds] | gallery [dir] | deps
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)

# Debian packages the build, the tests and the benchmarks need.
packages=(build-essential cmake ninja-build clang libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev libfontconfig-dev libx11-dev
  libxtst-dev libcups2-dev fonts-liberation fonts-dejavu-core xvfb x11-utils poppler-utils openbox)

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

configure() { # dir, extra cmake args...
  local dir=$1; shift
  # ccache, where installed, keeps rebuilds of other checkouts of the tree short.
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
    set -- -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
  fi
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

test_build() {
  CC=clang CXX=clang++ configure build/test -DCMAKE_BUILD_TYPE=Debug -DTVX_WERROR=ON \
    -DTVX_SANITIZE=ON -DTVX_FUZZ=ON
}

release_build() {
  configure build/release -DCMAKE_BUILD_TYPE=Release -DTVX_BENCH=ON -DTVX_TESTS=ON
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
    ;;
  bench)
    deps
    release_build
    for b in build/release/tests/bench/bench_*; do [ -x "$b" ] && "$b"; done
    [ -x tests/bench/startup.sh ] && tests/bench/startup.sh build/release || true
    ;;
  fuzz)
    deps
    test_build
    run_fuzzers "${1:-300}"
    ;;
  gallery)
    deps
    release_build
    dir=${1:-gallery}
    build/release/tvxdlg gallery "$dir"
    ;;
  run)
    deps
    release_build
    export TVX_SETTINGS=${TVX_SETTINGS:-$root/examples/settings.ini}
    if [ -n "${DISPLAY:-}" ] && [ -x build/release/demo-host ]; then
      exec build/release/demo-host
    elif [ -x build/release/tvxdlg ]; then
      build/release/tvxdlg gallery gallery
      echo "no display: the gallery of every dialog is in $root/gallery"
    else
      build/release/tvx_version_demo
    fi
    ;;
  *) echo "usage: ./dev.sh run | test | bench | fuzz [seconds] | gallery [dir] | deps" >&2; exit 2 ;;
esac
