#!/usr/bin/env bash
# The pkg-config file's paths for several install layouts: configured (no build), put where its
# layout installs it, and read back with pkg-config. Each path is the real directory, relative to
# the file's own place, written without "//" or "/./".
#   tests/install/pc_paths.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# prefix | libdir | includedir (as a packager passes them) | where they end up below the prefix
check() {
  local prefix=$1 libdir=$2 includedir=$3 lib_below=$4 include_below=$5
  rm -rf "$work/build" "$work/root"
  "${CMAKE:-cmake}" -S "$root" -B "$work/build" -G Ninja -DTVX_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_LIBDIR="$libdir" -DCMAKE_INSTALL_INCLUDEDIR="$includedir" >/dev/null
  mkdir -p "$work/root/$lib_below/pkgconfig" "$work/root/$include_below"
  cp "$work/build/tvxdlg32.pc" "$work/root/$lib_below/pkgconfig/"
  local pc_path=$work/root/$lib_below/pkgconfig
  for v in prefix libdir includedir; do
    local line value want
    line=$(grep "^$v=" "$work/build/tvxdlg32.pc")
    value=$(PKG_CONFIG_PATH=$pc_path pkg-config --variable="$v" tvxdlg32)
    case $v in
      prefix) want=$work/root ;;
      libdir) want=$work/root/$lib_below ;;
      includedir) want=$work/root/$include_below ;;
    esac
    if [[ $line == *//* || $line == */./* || $line == */ || $value == *//* || $value == */./* ]]; then
      echo "pc paths ($prefix, $libdir, $includedir): $line is not normalised (read as $value)" >&2
      failures=$((failures + 1))
    elif [ "$(cd "$value" && pwd -P)" != "$(cd "$want" && pwd -P)" ]; then
      echo "pc paths ($prefix, $libdir, $includedir): $v is $value, not $want" >&2
      failures=$((failures + 1))
    fi
  done
}

check /usr/local lib include lib include
check /usr lib/x86_64-linux-gnu include lib/x86_64-linux-gnu include
check /usr/ lib//multi/ include/ lib/multi include
check /opt/tvx ./lib/ ./include lib include
check /opt/tvx /opt/tvx/lib64 . lib64 .
[ "$failures" = 0 ] || exit 1
echo "pc paths: every layout reads back as its directories"
