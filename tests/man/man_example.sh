#!/usr/bin/env bash
# The C example of the rendered tvxdlg32(3) page, as a reader copies it from the terminal:
# extracted, compiled against the built library and run. Fails when the page lost a character
# (scdoc and roff eat unescaped backslashes) or the example does not compile or answer.
#
#   tests/man/man_example.sh PAGE CC INCLUDE_DIR LIBRARY_DIR [CFLAGS...]
set -euo pipefail
page=$1 cc=$2 include=$3 libdir=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Wide enough that no line of the example wraps; no hyphenation or justification.
MANWIDTH=200 man --no-hyphenation --no-justification -l "$page" 2>/dev/null | col -bx >"$work/page.txt"
# The EXAMPLE section: from its heading to the next heading (a line that starts in column one).
awk '/^EXAMPLE/ { on = 1; next } on && /^[A-Z]/ { exit } on { print }' "$work/page.txt" >"$work/section.txt"
grep -q 'int main' "$work/section.txt" || { echo "no C example in the EXAMPLE section of $page" >&2; exit 1; }
# Its indentation removed, as a reader pastes it.
indent=$(grep -v '^\s*$' "$work/section.txt" | sed -E 's/^( *).*/\1/' | awk '{ print length }' | sort -n | head -n1)
cut -c$((indent + 1))- "$work/section.txt" >"$work/example.c"

"$cc" -std=c11 -Wall -Werror "$@" -I"$include" "$work/example.c" -L"$libdir" -ltvxdlg32 -Wl,-rpath,"$libdir" \
  -o "$work/example" || { echo "the example of $page does not compile:" >&2; cat -n "$work/example.c" >&2; exit 1; }
out=$("$work/example")
echo "$out"
[ "$out" = "confirm answered 1" ] || { echo "the example printed '$out'" >&2; exit 1; }
