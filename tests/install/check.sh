#!/usr/bin/env bash
# Installs a release build into a temporary prefix, moves the prefix (both package descriptions
# are relocatable), and builds and runs the sample host against it twice: through pkg-config and
# through the CMake package. The man pages must render. With --prefix, checks a tree that is
# already installed (the Debian packages, unpacked).
#   tests/install/check.sh BUILD_DIR | --prefix DIR
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_path=yes
if [ "${1:-}" = --prefix ]; then
  prefix=${2:?usage: tests/install/check.sh --prefix DIR}
  run_path=''  # a distribution's programs find the library in the system's directories
else
  build=${1:?usage: tests/install/check.sh BUILD_DIR | --prefix DIR}
  DESTDIR= cmake --install "$build" --prefix "$work/staged" >/dev/null
  mv "$work/staged" "$work/prefix"
  prefix=$work/prefix
fi
libdir=$(dirname "$(find "$prefix" -name 'libtvxdlg32.so.1' | head -n 1)")
[ -n "$libdir" ] || { echo "install check: libtvxdlg32.so.1 was not installed" >&2; exit 1; }
for f in include/tvxdlg32.h include/tvx/host.h include/tvx/automation.h bin/tvxdlg bin/demo-host; do
  [ -e "$prefix/$f" ] || { echo "install check: $f was not installed" >&2; exit 1; }
done

export TVX_SETTINGS=$root/examples/settings.ini
cp "$root/examples/host/host.c" "$work/host.c"

# pkg-config
PKG_CONFIG_PATH=$libdir/pkgconfig cc -o "$work/host-pc" "$work/host.c" \
  $(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags --libs tvxdlg32)
LD_LIBRARY_PATH=$libdir "$work/host-pc"
# Its paths are the installed directories, written without "//" or "/./".
for v in prefix libdir includedir; do
  value=$(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --variable="$v" tvxdlg32)
  [[ $value != *//* && $value != */./* ]] || { echo "install check: pkg-config's $v is $value" >&2; exit 1; }
done
[ -e "$(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --variable=libdir tvxdlg32)/libtvxdlg32.so" ] &&
  [ -e "$(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --variable=includedir tvxdlg32)/tvxdlg32.h" ] ||
  { echo "install check: pkg-config's libdir or includedir is not where the library and header are" >&2; exit 1; }

# CMake
cmake -S "$root/examples/host" -B "$work/host-cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/host-cmake" >/dev/null
LD_LIBRARY_PATH=$libdir "$work/host-cmake/host"

# The installed programs find the library through their run path; the man pages render.
program_env=()
[ -n "$run_path" ] || program_env=(LD_LIBRARY_PATH="$libdir")
env "${program_env[@]}" "$prefix/bin/tvxdlg" --version | grep -q '^libtvxdlg32 1\.' ||
  { echo "install check: tvxdlg --version does not name the library" >&2; exit 1; }
for page in man1/tvxdlg.1 man1/demo-host.1 man3/tvxdlg32.3; do
  file=$prefix/share/man/$page
  [ -f "$file" ] || file=$file.gz  # a distribution compresses them
  [ -f "$file" ] || { echo "install check: $page was not installed" >&2; exit 1; }
  MANWIDTH=80 man -l "$file" 2>/dev/null | grep -q . || { echo "install check: $page does not render" >&2; exit 1; }
done
echo "install check: the sample host ran against the library in $(basename "$prefix") through pkg-config and CMake"
